#include "core/db/ui/textlimit.h"

#include "core/util/translation.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

namespace zq::db {
namespace {

// QLineEdit's own limit when none is set.
constexpr int kNoMaxLength = 32767;

QTextDocument* documentOf(QWidget* editor) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(editor))
        return p->document();
    if (auto* t = qobject_cast<QTextEdit*>(editor))
        return t->document();
    return nullptr;
}

TextLimit* limiterOf(const QWidget* editor) {
    return editor ? editor->findChild<TextLimit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

TextLimit::TextLimit(QWidget* editor)
    : QObject(editor)
    , m_editor(editor) {
    editor->installEventFilter(this);
    // An editable combo hands its keys straight to its edit's own handler,
    // past the edit's filters: its pastes are caught on the combo.
    if (auto* combo = qobject_cast<QComboBox*>(editor->parentWidget()); combo && combo->lineEdit() == editor)
        combo->installEventFilter(this);
    if (QTextDocument* doc = documentOf(editor))
        connect(doc, &QTextDocument::contentsChange, this, &TextLimit::onContentsChange);
}

void TextLimit::apply(QWidget* editor, int limit, const QString& label) {
    if (!editor)
        return;
    limit = std::max(limit, 0);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setMaxLength(limit > 0 ? limit : kNoMaxLength);
    TextLimit* limiter = limiterOf(editor);
    if (!limiter && limit == 0)
        return;
    if (!limiter)
        limiter = new TextLimit(editor);
    limiter->set(limit, label);
}

int TextLimit::of(const QWidget* editor) {
    const TextLimit* limiter = limiterOf(editor);
    return limiter ? limiter->m_limit : 0;
}

QString TextLimit::cutNote(const QString& label, int limit) {
    return zq::util::_("Tekst lõigati lühemaks: väljale '%1' mahub kuni %2 tähemärki").arg(label).arg(limit);
}

void TextLimit::set(int limit, const QString& label) {
    m_limit = limit;
    m_label = label;
}

bool TextLimit::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(m_editor.data());
    if (!edit || (watched != edit && watched != edit->parentWidget()) || m_limit <= 0 || edit->isReadOnly())
        return QObject::eventFilter(watched, event);
    // A one-line edit cuts a long paste to its maxLength without a word:
    // its pastes by key and by the context menu go through here instead.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        pasteIntoLineEdit(edit);
        return true;
    }
    if (event->type() == QEvent::ContextMenu && watched == edit) {
        QMenu* menu = edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        routeMenuPaste(menu, edit);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TextLimit::routeMenuPaste(QMenu* menu, QLineEdit* edit) {
    // The edit's own menu names its paste as QLineEdit's translation does,
    // with the shortcut after a tab.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != paste)
            continue;
        action->disconnect(edit);
        connect(action, &QAction::triggered, this, [this, edit] { pasteIntoLineEdit(edit); });
    }
}

void TextLimit::pasteIntoLineEdit(QLineEdit* edit) {
    const QString clip = QGuiApplication::clipboard()->text();
    const int room = std::max(0, m_limit - int(edit->text().size() - edit->selectedText().size()));
    if (clip.size() <= room) {
        edit->paste();
        return;
    }
    edit->insert(clip.left(room));
    showCutNote();
}

void TextLimit::onContentsChange(int position, int, int added) {
    QTextDocument* doc = m_editor ? documentOf(m_editor) : nullptr;
    if (m_trimming || m_limit <= 0 || added <= 0 || !doc)
        return;
    // The document ends in a paragraph separator that is no character of the text.
    const int length = doc->characterCount() - 1;
    if (length <= m_limit)
        return;
    const int end = std::min(position + added, length);
    const int cut = std::min(length - m_limit, end - position);
    m_trimming = true;
    QTextCursor c(doc);
    // One undo step with the change it cuts, so Undo never brings back the excess.
    c.joinPreviousEditBlock();
    c.setPosition(end - cut);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
    m_trimming = false;
    // A key adds one character: typing simply stops at the limit.
    if (added > 1)
        showCutNote();
}

void TextLimit::showCutNote() {
    if (!m_editor)
        return;
    QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), cutNote(m_label, m_limit),
                       m_editor);
}

} // namespace zq::db
