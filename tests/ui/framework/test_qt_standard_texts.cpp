// Qt's own dialogs under the programs' standard texts: the buttons, the file
// and print dialogs read Estonian, the program's own texts stay as they are.

#include "ui/framework/qt_standard_texts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Captions of the buttons and labels at any depth below the widget. The '&' that marks a shortcut
// letter is dropped, so "Sa&lvesta" would compare as "Salvesta"; text() returns a copy, so the
// widgets keep their markers.
QStringList textsOf(QWidget& w) {
    QStringList texts;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        texts << b->text().remove(u'&');
    for (const QLabel* l : w.findChildren<QLabel*>())
        texts << l->text().remove(u'&');
    return texts;
}

TEST(QtStandardTexts, TheStandardButtonsReadEstonianWhileInstalled) {
    {
        // The scope has to exist before the box, which takes its button captions as the buttons
        // are made. Locals go in reverse order, so the box is gone before the texts are withdrawn.
        const zq::ui::TQtStandardTextsScope scope;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Küsimus"), QStringLiteral("Kas jätkata?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Save);
        const QStringList texts = textsOf(box);
        // The texts are stored as UTF-8 and compared whole; on failure all the captions found are
        // printed beside the missing one.
        for (const char* et : {"Jah", "Ei", "Loobu", "Salvesta"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(et)))
                << et << ": " << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Cancel")));
    }
    // Gone with the scope: another run of a program installs its own.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}

TEST(QtStandardTexts, FileAndPrintDialogsReadEstonian) {
    const zq::ui::TQtStandardTextsScope scope;
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    // A native dialog is drawn by the platform and has no child widgets to search; Qt's own has
    // labels and buttons that textsOf can find.
    files.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode gives the accept button its "Save" caption, which the list below expects as
    // "Salvesta".
    files.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList fileTexts = textsOf(files);
    for (const char* et : {"Kaust:", "Faili nimi:", "Failitüüp:", "Salvesta", "Loobu"})
        EXPECT_TRUE(fileTexts.contains(QString::fromUtf8(et)))
            << et << ": " << fileTexts.join(u'|').toStdString();
    for (const char* en : {"Look in:", "File name:", "Files of type:", "Cancel", "Save"})
        EXPECT_FALSE(fileTexts.contains(QString::fromLatin1(en))) << en;
    QPrinter printer;
    QPrintDialog print(&printer);
    // show() returns at once where exec() would wait for a user, so the texts can be read and the
    // dialog closed from here.
    print.show();
    const QStringList printTexts = textsOf(print);
    for (const char* en : {"Cancel", "Print", "Properties"})
        EXPECT_FALSE(printTexts.contains(QString::fromLatin1(en)))
            << en << ": " << printTexts.join(u'|').toStdString();
    EXPECT_TRUE(printTexts.contains(QStringLiteral("Loobu")));
    print.close();
}

TEST(QtStandardTexts, TheProgramsOwnContextsAreLeftAlone) {
    // Asked directly, without a scope. The same source text "Cancel" gives "Loobu" in a Qt context
    // and nothing in a form of the program, so the context decides as well as the text. An unknown
    // text in a Qt context is empty too.
    const zq::ui::TQtStandardTexts texts;
    EXPECT_EQ(texts.translate("QPlatformTheme", "Cancel"), QStringLiteral("Loobu"));
    EXPECT_TRUE(texts.translate("zq::ui::TfmListBaas", "Cancel").isEmpty());
    EXPECT_TRUE(texts.translate("QFileDialog", "no such text").isEmpty());
}

} // namespace
