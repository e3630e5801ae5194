#pragma once

// The check that no two commands of one window answer to one key: the
// shortcuts of its enabled actions and shortcuts, and the mnemonics (the
// letter after "&") of its shown buttons, labels with a buddy, checkable
// group boxes and tabs. Each page of a tab widget is checked as shown, since
// a mnemonic is live only while its control shows. Used by the tests that
// open a program's windows.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QShortcut>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace zq::test {

namespace detail {

inline void addKey(QMap<QString, QStringList>& keys, const QKeySequence& key, const QString& who) {
    if (!key.isEmpty())
        keys[key.toString(QKeySequence::PortableText)] << who;
}

// Shown in the window itself, not in a dialog of its own (a child window of
// a main window is checked as a window too).
inline bool ownShown(const QWidget* w, const QWidget& window) {
    return w->window() == window.window() && w->isVisibleTo(&window) && w->isEnabled();
}

inline QStringList sharedKeysNow(const QWidget& window) {
    QMap<QString, QStringList> keys;
    for (QAction* a : window.findChildren<QAction*>()) {
        if (!a->isEnabled() || !a->isVisible() || a->isSeparator())
            continue;
        // A widget's action counts where the widget is the window's and shows.
        bool live = a->associatedObjects().isEmpty();
        for (QObject* o : a->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(o); w && (w == &window || ownShown(w, window)))
                live = true;
        if (live)
            for (const QKeySequence& key : a->shortcuts())
                addKey(keys, key, a->text());
    }
    for (QShortcut* s : window.findChildren<QShortcut*>())
        if (auto* w = qobject_cast<QWidget*>(s->parent()); s->isEnabled() && (!w || ownShown(w, window)))
            addKey(keys, s->key(), s->objectName());
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (ownShown(b, window) && !b->text().isEmpty())
            addKey(keys, QKeySequence::mnemonic(b->text()), b->text());
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() && ownShown(l, window))
            addKey(keys, QKeySequence::mnemonic(l->text()), l->text());
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        if (g->isCheckable() && ownShown(g, window))
            addKey(keys, QKeySequence::mnemonic(g->title()), g->title());
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        if (ownShown(bar, window))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i))
                    addKey(keys, QKeySequence::mnemonic(bar->tabText(i)), bar->tabText(i));
    QStringList shared;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(" | "));
    return shared;
}

} // namespace detail

// The keys that more than one command of the window answers to, as
// "Alt+S: &Salvesta | &Sulge"; empty when every key has one command.
inline QStringList sharedKeys(QWidget& window) {
    QStringList shared = detail::sharedKeysNow(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!detail::ownShown(tabs, window))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != current && tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                for (const QString& s : detail::sharedKeysNow(window))
                    if (!shared.contains(s))
                        shared << s;
            }
        tabs->setCurrentIndex(current);
    }
    return shared;
}

} // namespace zq::test
