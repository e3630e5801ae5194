/*
 * Runs the language module against a temporary program folder and checks what texts the user would
 * see. The module gets the program's path and arguments: with -SaveLang it collects texts into a
 * base file, otherwise it loads the language named in the ini file beside the program. Texts reach
 * the screen in two ways, through _() for messages and through the labels of TfmAskPeriood for
 * windows. Both depend on the one TtlkLanguageDispatcher of the process, so its state has to be
 * reset after each test.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/langmodulezt5.h"

#include "core/util/inifile.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/fmaskperiood.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;

namespace {

// A program folder of the test's own; the program-wide language state goes
// back to the built-in texts afterwards.
class LanguageModule : public ::testing::Test {
protected:
    // The dispatcher outlives the test. Left as it is, it would carry this test's language and its
    // file names in a deleted folder into the next one.
    void TearDown() override {
        TtlkLanguageDispatcher& d = TtlkLanguageDispatcher::Instance();
        d.SetCreateBaseFile(false);
        d.setBaseFileName(QString());
        d.SetLanguageFile(QString());
    }
    // No file is made at this path; it serves to place kontiva2.ini and the lang folder next to
    // it.
    QString program() const { return m_dir.filePath(QStringLiteral("kontiva2")); }
    QString langDir() const { return m_dir.filePath(QStringLiteral("lang")); }
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // failure recorded.
    void writeFile(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // Shaped like a command line: the program comes first, then the option if there is one.
    QStringList args(const QString& first = {}) const {
        QStringList a{program()};
        if (!first.isEmpty())
            a << first;
        return a;
    }
    QTemporaryDir m_dir;
};

TEST_F(LanguageModule, SaveLangWritesTheBaseFileWithTheShownTextsInsteadOfLoadingALanguage) {
    // Makes sure the folder is not there yet, so that finding it below proves the module made it.
    ASSERT_FALSE(QFile::exists(langDir()));
    {
        TLangModuleZt5 module(nullptr, program(), args(QStringLiteral("-SaveLang")));
        EXPECT_TRUE(module.SavingBaseFile());
        EXPECT_TRUE(QFile::exists(langDir())); // the folder is made
        // While saving, a message comes back unchanged; the lookup is also what puts it into the
        // file, as the check of [Messages] below shows.
        EXPECT_EQ(_("Jõuluõhtu äärel šokolaadi žürii üürib öökulli"),
                  QString::fromUtf8("Jõuluõhtu äärel šokolaadi žürii üürib öökulli"));
        TfmAskPeriood shown; // a window collects its captions as it is built
    }
    // Read after the block has ended, when first the window and then the module are gone.
    const QString base = langDir() + QStringLiteral("/zt5_baselanguage.lng");
    ASSERT_TRUE(QFile::exists(base));
    TUTF8IniFile ini(base);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Messages"),
                             QString::fromUtf8("Jõuluõhtu äärel šokolaadi žürii üürib öökulli"), QString()),
              QString::fromUtf8("Jõuluõhtu äärel šokolaadi žürii üürib öökulli"));
    // A caption is stored under window name, label name and property, joined by dots.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Translations"),
                             QStringLiteral("fmAskPeriood.lblKuup1Title.text"), QString()),
              QStringLiteral("Alates kuupäevast:"));
    // The ini reader could undo a wrong encoding made by the writer, so the raw bytes are checked
    // as well.
    QFile raw(base);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains(QString::fromUtf8("šokolaadi žürii").toUtf8())); // UTF-8 on disk
}

TEST_F(LanguageModule, TheIniFilesCurrentLanguageIsLoadedAndOpenWindowsFollow) {
    QDir().mkpath(langDir());
    // In [Messages] the built-in text is the key and the translation the value; [Translations]
    // uses the dotted caption keys.
    writeFile(langDir() + QStringLiteral("/vene.lng"),
              QString::fromUtf8("[Messages]\nÕhtu öö šašlõkk=Ужин š ž õ\n[Translations]\n"
                                "fmAskPeriood.lblKuup2Title.text=Kuni (žüri):\n"));
    // The ini file gives a bare file name, which is looked up in the lang folder.
    writeFile(m_dir.filePath(QStringLiteral("kontiva2.ini")),
              QStringLiteral("[Language]\nCurrentLanguage=vene.lng\n"));
    TfmAskPeriood before; // open before the module chooses the file
    TLangModuleZt5 module(nullptr, program(), args());
    EXPECT_FALSE(module.SavingBaseFile());
    EXPECT_EQ(module.CurrentLanguage(), QStringLiteral("vene.lng"));
    EXPECT_EQ(_("Õhtu öö šašlõkk"), QString::fromUtf8("Ужин š ž õ"));
    // This window was built with the built-in caption, so the new text shows that loading a
    // language also reaches windows already open.
    EXPECT_EQ(zq::test::child<QLabel>(before, QStringLiteral("lblKuup2Title"))->text(),
              QString::fromUtf8("Kuni (žüri):"));
    // A window built afterwards has to start with the translated caption.
    TfmAskPeriood after;
    EXPECT_EQ(zq::test::child<QLabel>(after, QStringLiteral("lblKuup2Title"))->text(),
              QString::fromUtf8("Kuni (žüri):"));
}

TEST_F(LanguageModule, AMissingLanguageFileKeepsTheBuiltInTexts) {
    writeFile(m_dir.filePath(QStringLiteral("kontiva2.ini")),
              QStringLiteral("[Language]\nCurrentLanguage=puudub.lng\n"));
    TLangModuleZt5 module(nullptr, program(), args());
    // The module still reports the name from the ini file, although the dispatcher has no file
    // loaded: the setting and the language in use can differ.
    EXPECT_EQ(module.CurrentLanguage(), QStringLiteral("puudub.lng"));
    EXPECT_TRUE(TtlkLanguageDispatcher::Instance().languageFile().isEmpty());
    TfmAskPeriood shown;
    EXPECT_EQ(zq::test::child<QLabel>(shown, QStringLiteral("lblKuup2Title"))->text(),
              QStringLiteral("Kuni:"));
    module.SetLanguage(QString()); // an empty name changes nothing either
    EXPECT_TRUE(TtlkLanguageDispatcher::Instance().languageFile().isEmpty());
}

} // namespace
