#pragma once

class QDialogButtonBox;
class QFileDialog;
class QMessageBox;

namespace tessograph {

// Every dialog the program builds words its buttons itself: "OK", "Cancel", "&Yes", "&No", and
// "&Open" or "&Save" in the file dialogs. Qt would take a standard button's word from the
// desktop theme, which may word it otherwise or mark an access key in it ("&OK").
void NameButtons(QDialogButtonBox& buttons);
void NameButtons(QMessageBox& box);
void NameButtons(QFileDialog& dialog);

} // namespace tessograph
