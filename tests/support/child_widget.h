#pragma once

// The tests reach a window's controls as a user's eye would: by the object
// name the window gives each control, not through the window's members.

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace zq::test {

// The child of window named name and of type W (found at any depth). A
// missing control or one of another type throws, so the test fails with the
// name instead of crashing on a null pointer.
template <class W> W* child(const QObject& window, const QString& name) {
    W* found = window.findChild<W*>(name);
    if (!found)
        throw std::logic_error("no child control \"" + name.toStdString() + "\" of the expected type in " +
                               window.metaObject()->className());
    return found;
}

template <class W> W* child(const QObject* window, const QString& name) {
    if (!window)
        throw std::logic_error("no window to look for \"" + name.toStdString() + "\" in");
    return child<W>(*window, name);
}

} // namespace zq::test
