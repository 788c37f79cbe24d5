#pragma once

#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tessograph {

// A form of the test's own, as the program creates it, with dialogs that record what they show
// and an input-language switch that counts its calls.
class FormTest : public testing::Test
{
protected:
    // Shows the form and waits until it is the active window, as at start-up.
    void ShowAndActivate()
    {
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    }

    ScriptedDialogs m_dialogs;
    int m_switches = 0;
    TForm1 m_form { m_dialogs, [this] { ++m_switches; } };
};

} // namespace tessograph
