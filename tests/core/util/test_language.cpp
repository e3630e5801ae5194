/*
 * Exercises the translation of messages and of object properties, both driven by the language file
 * set on one process-wide dispatcher. A test writes a small file into a temporary directory, makes
 * it current, and then looks messages up through _() or lets language components rewrite the
 * properties of their owner's children. Components do their first translation in Loaded() and
 * follow a later change of file through UpdateClients(). In base file mode the same calls collect
 * source texts into a file instead of translating. Because the dispatcher outlives a test, the
 * fixture resets it after each one.
 */
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/language.h"
#include "core/util/translation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zq::util;

// A stand-in for a widget: the properties a translation component looks at,
// without QtWidgets.
class FakeControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER m_text)
    Q_PROPERTY(QString toolTip MEMBER m_toolTip)
    Q_PROPERTY(QString windowTitle MEMBER m_windowTitle)
    Q_PROPERTY(QString placeholderText MEMBER m_placeholderText)
    Q_PROPERTY(QString title MEMBER m_title)
public:
    FakeControl(QObject* parent, const char* name, const char* text = "")
        : QObject(parent) {
        // The object name is the middle part of a translation key such as fmArve.lblSumma.text. An
        // empty name makes an unnamed object.
        setObjectName(QString::fromUtf8(name));
        m_text = QString::fromUtf8(text);
    }
    // Reads through Qt's property system, the same way a component sees the object; an unknown
    // name gives an empty string.
    QString Get(const char* name) const { return property(name).toString(); }

private:
    QString m_text, m_toolTip, m_windowTitle, m_placeholderText, m_title;
};

namespace {

// Keys in [Translations] consist of owner, object and property. "~~" stands for a line break, and
// an empty value marks an entry not translated yet. The WRONG line would show up if the form's
// component also handled the label inside the frame.
const char* kEnglish = "[Messages]\n"
                       "Salvesta muudatused?=Save changes?\n"
                       "Ümberhindlus õäöüšž=Revaluation ÕÄÖÜŠŽ\n"
                       "Esimene rida~~Teine rida=First line~~Second line\n"
                       "Tühi tõlge=\n"
                       "[Translations]\n"
                       "fmArve.fmArve.windowTitle=Invoice\n"
                       "fmArve.lblSumma.text=Total:\n"
                       "fmArve.lblSumma.toolTip=Invoice total ÕÄÖÜŠŽ\n"
                       "fmArve.btSalvesta.text=Save\n"
                       "fmArve.lblTanav.text=WRONG: belongs to the frame\n"
                       "fmArve.lblKaks.text=Two~~lines\n"
                       "frAadress.lblTanav.text=Street\n";

// Has no entries for the tooltip, the button, lblKaks or the frame's label, so a switch from
// English to this file shows what happens to texts without a translation.
const char* kRussian = "[Messages]\n"
                       "Ümberhindlus õäöüšž=Переоценка\n"
                       "[Translations]\n"
                       "fmArve.fmArve.windowTitle=Счёт\n"
                       "fmArve.lblSumma.text=Итого:\n";

class Language : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The dispatcher is a singleton, so a mode or file left set would leak into the next test.
    // While the mode is switched off, the base name points into the temporary directory, so
    // anything written at that moment lands there; the name is cleared only afterwards.
    void TearDown() override {
        auto& d = TtlkLanguageDispatcher::Instance();
        d.setBaseFileName(dir.filePath(QStringLiteral("unused_base.lng")));
        d.SetCreateBaseFile(false);
        d.setBaseFileName(QString());
        d.SetLanguageFile(QString());
    }
    // Writes the bytes unchanged, so the caller decides on encoding and line ends. The file is
    // closed on return, before anyone reads it.
    QString WriteFile(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Makes the file current for messages. Objects translated earlier keep their texts until
    // UpdateClients() is called.
    void Use(const char* name, const char* content) {
        TtlkLanguageDispatcher::Instance().SetLanguageFile(WriteFile(name, QByteArray(content)));
    }

    // A window with a label, an edit, a button inside an unnamed panel and a
    // frame that carries its own translation component.
    struct Window {
        // Owns the form and, through Qt's parent links, the objects below it. The raw pointers
        // dangle once owner is reset.
        std::unique_ptr<QObject> owner;
        FakeControl* form;
        FakeControl* lblSumma;
        FakeControl* edNimi;
        FakeControl* btSalvesta;
        FakeControl* lblKaks;
        FakeControl* frame;
        FakeControl* lblTanav;
        TtlkLanguage* language;
        TtlkLanguage* frameLanguage;
    };
    // Sets the source texts and creates the components but does not call Loaded(), so each test
    // chooses the moment and the mode of the first translation.
    static Window MakeWindow() {
        Window w;
        auto* form = new FakeControl(nullptr, "fmArve");
        w.owner.reset(form);
        w.form = form;
        form->setProperty("windowTitle", QStringLiteral("Arve"));
        w.lblSumma = new FakeControl(form, "lblSumma", "Summa kokku:");
        w.lblSumma->setProperty("toolTip", QStringLiteral("Arve summa õäöüšž"));
        w.edNimi = new FakeControl(form, "edNimi");
        w.edNimi->setProperty("placeholderText", QStringLiteral("Sisesta nimi"));
        // An empty name puts an unnamed level between the form and the button, whose key is
        // nevertheless fmArve.btSalvesta.text.
        auto* panel = new FakeControl(form, "");
        w.btSalvesta = new FakeControl(panel, "btSalvesta", "Salvesta");
        w.lblKaks = new FakeControl(form, "lblKaks", "Kaks\nrida");
        w.frame = new FakeControl(form, "frAadress");
        w.lblTanav = new FakeControl(w.frame, "lblTanav", "Tänav");
        w.frameLanguage = new TtlkLanguage(w.frame);
        w.language = new TtlkLanguage(form);
        return w;
    }

    // Created anew for each test and removed with the fixture, after TearDown has run.
    QTemporaryDir dir;
};

TEST_F(Language, MessagesAreLookedUpByTheirEstonianText) {
    Use("en.lng", kEnglish);
    EXPECT_EQ(_(QStringLiteral("Ümberhindlus õäöüšž")), QStringLiteral("Revaluation ÕÄÖÜŠŽ"));
    EXPECT_EQ(_("Salvesta muudatused?"), QStringLiteral("Save changes?"));
    // A line break is looked up as "~~" and comes back as a line break.
    EXPECT_EQ(_(QStringLiteral("Esimene rida\nTeine rida")), QStringLiteral("First line\nSecond line"));
    // Both kinds of line break lead to the same "~~" key, and the translation comes back with a
    // plain \n.
    EXPECT_EQ(_(QStringLiteral("Esimene rida\r\nTeine rida")), QStringLiteral("First line\nSecond line"));
    // Blanks around the text stay around the translation.
    EXPECT_EQ(_(QStringLiteral("  Salvesta muudatused? ")), QStringLiteral("  Save changes? "));
    // Unknown texts, and entries without a translation yet, stay as they are.
    EXPECT_EQ(_(QStringLiteral("Tundmatu tekst õ")), QStringLiteral("Tundmatu tekst õ"));
    EXPECT_EQ(_(QStringLiteral("Tühi tõlge")), QStringLiteral("Tühi tõlge"));
    EXPECT_EQ(_(QString()), QString());

    // An empty file name switches translation off, and messages appear in their source text again.
    TtlkLanguageDispatcher::Instance().SetLanguageFile(QString());
    EXPECT_EQ(_(QStringLiteral("Ümberhindlus õäöüšž")), QStringLiteral("Ümberhindlus õäöüšž"));
}

TEST_F(Language, ReadsAnOldWindows1257LanguageFile) {
    // In this code page Õ is the single byte D5, which followed by "i" is not valid UTF-8, so the
    // file cannot be read correctly as UTF-8. It also has Windows line ends.
    const QString path = WriteFile("vana.lng", encodeCp1257(u"[Messages]\r\nÕiend šž=Correction šž\r\n"));
    TtlkLanguageDispatcher::Instance().SetLanguageFile(path);
    EXPECT_EQ(_(QStringLiteral("Õiend šž")), QStringLiteral("Correction šž"));
}

TEST_F(Language, AMissingLanguageFileIsAnError) {
    Use("en.lng", kEnglish);
    EXPECT_THROW(
        TtlkLanguageDispatcher::Instance().SetLanguageFile(dir.filePath(QStringLiteral("puudub.lng"))),
        EZQError);
    // The language in use stays.
    EXPECT_EQ(_("Salvesta muudatused?"), QStringLiteral("Save changes?"));
}

TEST_F(Language, ComponentTranslatesItsOwnersProperties) {
    Use("en.lng", kEnglish);
    Window w = MakeWindow();
    w.frameLanguage->Loaded();
    // Runs after the frame's component, so it would overwrite the frame's label with the WRONG
    // entry if it went down into the frame.
    w.language->Loaded();
    // For the owner itself, its name stands twice in the key: fmArve.fmArve.windowTitle.
    EXPECT_EQ(w.form->Get("windowTitle"), QStringLiteral("Invoice"));
    EXPECT_EQ(w.lblSumma->Get("text"), QStringLiteral("Total:"));
    EXPECT_EQ(w.lblSumma->Get("toolTip"), QStringLiteral("Invoice total ÕÄÖÜŠŽ"));
    EXPECT_EQ(w.btSalvesta->Get("text"), QStringLiteral("Save")); // below an unnamed panel
    EXPECT_EQ(w.lblKaks->Get("text"), QStringLiteral("Two\nlines"));
    EXPECT_EQ(w.edNimi->Get("placeholderText"), QStringLiteral("Sisesta nimi")); // no entry
    // The frame's label is translated by the frame's component, under the frame's name.
    EXPECT_EQ(w.lblTanav->Get("text"), QStringLiteral("Street"));
}

TEST_F(Language, ChangeOfLanguageReachesEveryRegisteredOwner) {
    Use("en.lng", kEnglish);
    Window w = MakeWindow();
    w.frameLanguage->Loaded();
    w.language->Loaded();
    // The program's code sets a text of its own; a change of language leaves it.
    w.lblKaks->setProperty("text", QStringLiteral("Arvutatud tekst"));

    Use("ru.lng", kRussian);
    // Setting the file does not touch existing objects; this call makes the registered components
    // translate again.
    TtlkLanguageDispatcher::Instance().UpdateClients();
    EXPECT_EQ(w.form->Get("windowTitle"), QStringLiteral("Счёт"));
    EXPECT_EQ(w.lblSumma->Get("text"), QStringLiteral("Итого:"));
    // Texts the new file does not have go back to Estonian.
    EXPECT_EQ(w.lblSumma->Get("toolTip"), QStringLiteral("Arve summa õäöüšž"));
    EXPECT_EQ(w.btSalvesta->Get("text"), QStringLiteral("Salvesta"));
    EXPECT_EQ(w.lblTanav->Get("text"), QStringLiteral("Tänav"));
    // The text no longer matches what the component had put there, "Two\nlines", so it counts as
    // the program's own. Otherwise it would have gone back to "Kaks\nrida", since the Russian file
    // has no entry for it.
    EXPECT_EQ(w.lblKaks->Get("text"), QStringLiteral("Arvutatud tekst"));
    EXPECT_EQ(_(QStringLiteral("Ümberhindlus õäöüšž")), QStringLiteral("Переоценка"));

    // A destroyed owner takes its components off the dispatcher's list.
    w.owner.reset();
    // From here on the pointers in w are invalid. The test passes if UpdateClients() gets through
    // without reaching the destroyed components.
    Use("en.lng", kEnglish);
    TtlkLanguageDispatcher::Instance().UpdateClients();
}

TEST_F(Language, BaseFileModeCollectsInsteadOfTranslating) {
    Use("en.lng", kEnglish);
    // Starts with an entry that already has a translation, to show that collecting keeps it.
    const QString base =
        WriteFile("zt5_baselanguage.lng", QStringLiteral("[Messages]\n"
                                                         "Salvesta muudatused?=Juba tõlgitud\n")
                                              .toUtf8());
    auto& d = TtlkLanguageDispatcher::Instance();
    // The name is set before the mode is switched on, so that collecting starts from this file.
    d.setBaseFileName(base);
    d.SetCreateBaseFile(true);

    Window w = MakeWindow();
    w.frameLanguage->Loaded();
    w.language->Loaded();
    // The English file is still loaded, yet the source text stays while the mode is on.
    EXPECT_EQ(w.lblSumma->Get("text"), QStringLiteral("Summa kokku:"));
    EXPECT_EQ(_("Salvesta muudatused?"), QStringLiteral("Salvesta muudatused?"));
    EXPECT_EQ(_(QStringLiteral("Uus teade õäöüšž")), QStringLiteral("Uus teade õäöüšž"));
    EXPECT_EQ(_(QStringLiteral("Rida üks\nRida kaks")), QStringLiteral("Rida üks\nRida kaks"));
    // The same message a second time must not add a second entry; the count below depends on it.
    EXPECT_EQ(_(QStringLiteral("Uus teade õäöüšž")), QStringLiteral("Uus teade õäöüšž"));
    d.SetCreateBaseFile(false);

    // Reads the result back from disk, after the mode has been left.
    const TUTF8MemIniFile ini(base);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Messages"), QStringLiteral("Salvesta muudatused?"), {}),
              QStringLiteral("Juba tõlgitud"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Messages"), QStringLiteral("Uus teade õäöüšž"), {}),
              QStringLiteral("Uus teade õäöüšž"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Messages"), QStringLiteral("Rida üks~~Rida kaks"), {}),
              QStringLiteral("Rida üks~~Rida kaks"));
    // The entry that was there before, the new message and the two-line message.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Messages")).size(), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Translations"), QStringLiteral("fmArve.lblSumma.toolTip"), {}),
              QStringLiteral("Arve summa õäöüšž"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Translations"), QStringLiteral("fmArve.lblKaks.text"), {}),
              QStringLiteral("Kaks~~rida"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Translations"), QStringLiteral("frAadress.lblTanav.text"), {}),
              QStringLiteral("Tänav"));
    // The frame's label is collected once, under frAadress. An empty property, such as the text of
    // edNimi in the next check, gives no entry.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Translations"), QStringLiteral("fmArve.lblTanav.text")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Translations"), QStringLiteral("fmArve.edNimi.text")));

    // Out of the mode, the same owner is translated again.
    w.language->Translate();
    EXPECT_EQ(w.lblSumma->Get("text"), QStringLiteral("Total:"));
}

// A window class of a library that keeps its classes in a namespace.
namespace windows {
// Q_OBJECT makes className() return the name with its namespace, which is the case the next test
// needs.
class TfmNimeta : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
} // namespace windows

TEST_F(Language, AnUnnamedOwnerIsKnownByItsClassNameWithoutItsNamespace) {
    Use("en.lng", kEnglish);
    const QString base = WriteFile("zt5_baselanguage.lng", QByteArray("[Messages]\n"));
    auto& d = TtlkLanguageDispatcher::Instance();
    d.setBaseFileName(base);
    d.SetCreateBaseFile(true);

    windows::TfmNimeta owner;
    // A precondition: without "::" in the class name there would be nothing to strip, and the test
    // would prove nothing.
    ASSERT_TRUE(QString::fromLatin1(owner.metaObject()->className()).contains(QStringLiteral("::")));
    // Belongs to owner through the parent link and is deleted with it at the end of the test.
    new FakeControl(&owner, "lblNimi", "Nimi");
    auto* language = new TtlkLanguage(&owner);
    language->Loaded();
    d.SetCreateBaseFile(false);

    // The owner has no object name, so the first part of the key is the bare class name:
    // TfmNimeta.lblNimi.text.
    const TUTF8MemIniFile ini(base);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Translations"), QStringLiteral("TfmNimeta.lblNimi.text"), {}),
              QStringLiteral("Nimi"));
}

// A form's label is its key with a colon: it reads as the key's caption with
// the colon; an entry of the label whole still wins.
TEST_F(Language, ALabelWithAColonReadsAsItsKeysCaption) {
    Use("et.lng", "[Messages]\nDebKre=Deebet/kreedit\nSumma:=Summa kokku:\nTühi=\n");
    // " DebKre: " has no entry of its own, so DebKre is looked up and the colon and outer blanks
    // are put back, giving " Deebet/kreedit: ". "Summa:" is found whole, so no second colon is
    // added to "Summa kokku:". An empty entry, an unknown key and a lone colon leave the text as
    // it is. Keys match regardless of case.
    const std::pair<const char*, const char*> cases[] = {
        {"DebKre:", "Deebet/kreedit:"}, {" DebKre: ", " Deebet/kreedit: "},
        {"debkre:", "Deebet/kreedit:"}, {"DebKre", "Deebet/kreedit"},
        {"Summa:", "Summa kokku:"},     {"Tühi:", "Tühi:"},
        {"Tundmatu:", "Tundmatu:"},     {":", ":"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(_(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

} // namespace

#include "test_language.moc"
