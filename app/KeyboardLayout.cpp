#include "KeyboardLayout.h"

#include <QGuiApplication>
#include <QLatin1String>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <memory>
#include <optional>

namespace tessograph {

namespace {

struct KeyboardDeleter
{
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};

struct AtomNameDeleter
{
    void operator()(char* name) const { XFree(name); }
};

using AtomName = std::unique_ptr<char, AtomNameDeleter>;

std::optional<int> FindRussianGroup(Display* display, const XkbDescRec& keyboard, int groupCount)
{
    for (int group = 0; group < groupCount; ++group) {
        const Atom atom = keyboard.names->groups[group];
        if (atom == None)
            continue;
        const AtomName name(XGetAtomName(display, atom));
        // Every Russian layout of the keyboard database is described as "Russian" or
        // "Russian (variant)"; atom names are Latin-1.
        if (name
            && QLatin1String(name.get()).startsWith(QLatin1String("Russian"), Qt::CaseInsensitive))
            return group;
    }
    return std::nullopt;
}

} // namespace

void SwitchToRussianLayout()
{
    if (qGuiApp == nullptr)
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform hands out the interface without a display.
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return;

    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return;

    const std::unique_ptr<XkbDescRec, KeyboardDeleter> keyboard(XkbAllocKeyboard());
    if (!keyboard)
        return;
    keyboard->device_spec = XkbUseCoreKbd;
    if (XkbGetControls(display, XkbGroupsWrapMask, keyboard.get()) != Success
        || XkbGetNames(display, XkbGroupNamesMask, keyboard.get()) != Success
        || keyboard->ctrls == nullptr || keyboard->names == nullptr)
        return;

    const int groupCount = std::min<int>(keyboard->ctrls->num_groups, XkbNumKbdGroups);
    if (const std::optional<int> group = FindRussianGroup(display, *keyboard, groupCount)) {
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned int>(*group));
        XFlush(display);
    }
}

} // namespace tessograph
