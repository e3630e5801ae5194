#include "ui/framework/fmtekstivaataja.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TfmTekstiVaataja::TfmTekstiVaataja(QWidget* owner, const QStringList* lines, const QString& caption)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmTekstiVaataja"));
    if (!caption.isEmpty())
        setWindowTitle(caption);
    resize(600, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    textView = new QPlainTextEdit(this);
    textView->setObjectName(QStringLiteral("Memo1"));
    textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (lines)
        textView->setPlainText(lines->join(QLatin1Char('\n')));
    layout->addWidget(textView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 6);
    buttons->addStretch(1);
    btSalvestaFaili = new QPushButton(QStringLiteral("Salvesta"), this);
    btSalvestaFaili->setObjectName(QStringLiteral("btSalvestaFaili"));
    btSalvestaFaili->setAutoDefault(false);
    btClose = new QPushButton(QStringLiteral("Sulge"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setDefault(true);
    buttons->addWidget(btSalvestaFaili);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);
    SaveDialog1 = new QFileDialog(this, QStringLiteral("Salvestame faili"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters({QStringLiteral("Tekstifailid (*.txt)"), QStringLiteral("Kõik failid (*)")});
    SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
    connectGuarded(btSalvestaFaili, &QPushButton::clicked, this, &TfmTekstiVaataja::btSalvestaFailiClick);
    connectGuarded(btClose, &QPushButton::clicked, this, &TfmTekstiVaataja::btCloseClick);
}

void TfmTekstiVaataja::SaveTextToFile() {
    // The file dialog asks before it overwrites a file.
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString path = SaveDialog1->selectedFiles().constFirst();
    zq::util::writeFileAtomically(path, textView->toPlainText().toUtf8() + '\n');
}

void TfmTekstiVaataja::btCloseClick() {
    if (isModal() || !qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (isModal())
            reject();
        else
            close();
        return;
    }
    parentWidget()->close();
}

void TfmTekstiVaataja::setText(const QString& text) {
    textView->setPlainText(text);
}

void TfmTekstiVaataja::setEditing(bool editable, bool canSave) {
    textView->setReadOnly(!editable);
    btSalvestaFaili->setEnabled(canSave);
}

TfmTekstiVaataja* ShowTextViewerEx(const QStringList* lines, const QString& caption, bool editable,
                                   bool canSave, const QString* text, bool modal, QMdiArea* mainArea) {
    auto* viewer = new TfmTekstiVaataja(modal ? QApplication::activeWindow() : nullptr, lines, caption);
    if (text)
        viewer->setText(*text);
    viewer->setEditing(editable, canSave);
    if (modal) {
        const std::unique_ptr<TfmTekstiVaataja> owned(viewer);
        viewer->exec();
        return nullptr;
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (mainArea) {
        QMdiSubWindow* sub = mainArea->addSubWindow(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        viewer->show();
    }
    return viewer;
}

void ShowListInViewer(const QStringList& lines, const QString& caption, bool editable, bool canSave) {
    ShowTextViewerEx(&lines, caption, editable, canSave, nullptr, true);
}

void ShowTextInViewer(const QString& text, const QString& caption, bool editable, bool canSave) {
    ShowTextViewerEx(nullptr, caption, editable, canSave, &text, true);
}

void ShowTextViewer(const QString& text, bool editable, bool canSave) {
    ShowTextViewerEx(nullptr, QGuiApplication::applicationDisplayName(), editable, canSave, &text, true);
}

} // namespace zq::ui
