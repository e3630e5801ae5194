/*
 * Gives Qt's own dialogs and widgets Estonian wording from a compiled-in table of English and
 * Estonian pairs. Qt asks the installed translator for a text; the translator turns away contexts
 * that do not look like Qt's, then looks the English up in a hash built from the table on first
 * use. A text the table lacks yields a null string, and Qt goes on to its other translators and at
 * last to the English. The scope object owns the translator, so it must be made after the
 * application object and end before it.
 */
#include "ui/framework/qt_standard_texts.h"

#include <QCoreApplication>
#include <QHash>

#include <utility>

namespace zq::ui {

namespace {

// Qt's source texts (as its classes pass them to translate) and ours. One
// table for every Qt context: the same English word reads the same in all of
// them.
constexpr std::pair<const char*, const char*> kQtStandardTextPairs[] = {
    // Standard buttons (QPlatformTheme) and message boxes.
    {"OK", "OK"},
    {"&OK", "&OK"},
    {"Save", "Salvesta"},
    {"Save All", "Salvesta kõik"},
    {"Open", "Ava"},
    {"&Yes", "&Jah"},
    {"Yes", "Jah"},
    {"Yes to &All", "Jah &kõigile"},
    {"&No", "&Ei"},
    {"No", "Ei"},
    {"N&o to All", "E&i kõigile"},
    {"Abort", "Katkesta"},
    {"Retry", "Proovi uuesti"},
    {"Ignore", "Eira"},
    {"Close", "Sulge"},
    {"&Close", "&Sulge"},
    {"Cancel", "Loobu"},
    {"&Cancel", "&Loobu"},
    {"Discard", "Hülga"},
    {"Don't Save", "Ära salvesta"},
    {"Close without Saving", "Sulge salvestamata"},
    {"Help", "Abi"},
    {"Apply", "Rakenda"},
    {"Reset", "Lähtesta"},
    {"Restore Defaults", "Taasta vaikeväärtused"},
    {"Show Details...", "Näita üksikasju..."},
    {"Hide Details...", "Peida üksikasjad..."},
    {"&Show this message again", "&Näita seda teadet veel"},
    {"Enter a value:", "Sisesta väärtus:"},
    // File dialog and its file list.
    {"Look in:", "Kaust:"},
    {"File &name:", "Faili &nimi:"},
    {"File name:", "Faili nimi:"},
    {"Files of type:", "Failitüüp:"},
    {"Directory:", "Kaust:"},
    {"Save As", "Salvesta nimega"},
    {"&Save", "&Salvesta"},
    {"&Open", "&Ava"},
    {"&Choose", "&Vali"},
    {"Find Directory", "Vali kaust"},
    {"Directories", "Kaustad"},
    {"All Files (*)", "Kõik failid (*)"},
    {"All Files (*.*)", "Kõik failid (*.*)"},
    {"Back", "Tagasi"},
    {"Forward", "Edasi"},
    {"Parent Directory", "Ülemkaust"},
    {"Create New Folder", "Uus kaust"},
    {"Create a New Folder", "Loo uus kaust"},
    {"List View", "Loend"},
    {"Detail View", "Üksikasjad"},
    {"Go back", "Mine tagasi"},
    {"Go forward", "Mine edasi"},
    {"Go to the parent directory", "Mine ülemkausta"},
    {"Change to list view mode", "Näita loendina"},
    {"Change to detail view mode", "Näita üksikasjadega"},
    {"Sidebar", "Külgriba"},
    {"List of places and bookmarks", "Kohad ja järjehoidjad"},
    {"Files", "Failid"},
    {"New Folder", "Uus kaust"},
    {"&New Folder", "&Uus kaust"},
    {"&Rename", "&Nimeta ümber"},
    {"&Delete", "&Kustuta"},
    {"Show &hidden files", "Näita &peidetud faile"},
    {"Recent Places", "Viimati kasutatud"},
    {"My Computer", "Minu arvuti"},
    {"Computer", "Arvuti"},
    {"Drive", "Ketas"},
    {"File", "Fail"},
    {"File Folder", "Failikaust"},
    {"Folder", "Kaust"},
    {"Shortcut", "Otsetee"},
    {"Unknown", "Tundmatu"},
    {"Name", "Nimi"},
    {"Size", "Suurus"},
    {"Type", "Tüüp"},
    {"Kind", "Liik"},
    {"Date Modified", "Muudetud"},
    {"%1 already exists.\nDo you want to replace it?", "%1 on juba olemas.\nKas asendada see?"},
    {"%1 already exists.\nDo you want to overwrite it?", "%1 on juba olemas.\nKas kirjutada üle?"},
    {"%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFaili ei leitud.\nKontrolli, kas faili nimi on õige."},
    {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nKausta ei leitud.\nKontrolli, kas kausta nimi on õige."},
    {"Are you sure you want to delete '%1'?", "Kas kustutada '%1'?"},
    {"'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' on kirjutuskaitstud.\nKas kustutada see ikkagi?"},
    {"Could not delete directory.", "Kausta ei saanud kustutada."},
    // Print dialog, its printer and output parts.
    {"Print", "Trüki"},
    {"&Print", "&Trüki"},
    {"Printer", "Trükiseade"},
    {"&Name:", "&Nimi:"},
    {"P&roperties", "&Omadused"},
    {"Location:", "Asukoht:"},
    {"Preview", "Eelvaade"},
    {"Type:", "Tüüp:"},
    {"Output &file:", "Väljund&fail:"},
    {"&Options >>", "&Valikud >>"},
    {"&Options <<", "&Valikud <<"},
    {"Print to File (PDF)", "Trüki faili (PDF)"},
    {"Print to File (Postscript)", "Trüki faili (PostScript)"},
    {"Print To File ...", "Trüki faili ..."},
    {"Local file", "Kohalik fail"},
    {"Write %1 file", "Kirjuta %1-fail"},
    {"Write PDF file", "Kirjuta PDF-fail"},
    {"Automatic", "Automaatne"},
    {"File %1 is not writable.\nPlease choose a different file name.",
     "Faili %1 ei saa kirjutada.\nVali teine faili nimi."},
    {"The 'From' value cannot be greater than the 'To' value.", "Algus ei tohi olla lõpust suurem."},
    {"Copies", "Koopiad"},
    {"Print range", "Trükivahemik"},
    {"Print all", "Trüki kõik"},
    {"Pages from", "Leheküljed"},
    {"to", "kuni"},
    {"Pages", "Leheküljed"},
    {"Current Page", "Praegune lehekülg"},
    {"Selection", "Valik"},
    {"Output Settings", "Väljundi seaded"},
    {"Copies:", "Koopiaid:"},
    {"Collate", "Järjesta koopiad"},
    {"Reverse", "Tagurpidi"},
    {"Options", "Valikud"},
    {"Color Mode", "Värvid"},
    {"Color", "Värviline"},
    {"Grayscale", "Halltoonid"},
    {"Duplex Printing", "Kahepoolne trükk"},
    {"None", "Puudub"},
    {"Long side", "Pikk serv"},
    {"Short side", "Lühike serv"},
    {"Page Set:", "Leheküljed:"},
    {"All Pages", "Kõik leheküljed"},
    {"Odd Pages", "Paaritud leheküljed"},
    {"Even Pages", "Paaris leheküljed"},
    {"Page", "Lehekülg"},
    {"Advanced", "Täpsemalt"},
    {"Form", "Vorm"},
    // Page set-up.
    {"Paper", "Paber"},
    {"Page size:", "Paberi suurus:"},
    {"Width:", "Laius:"},
    {"Height:", "Kõrgus:"},
    {"Paper source:", "Paberisalv:"},
    {"Orientation", "Suund"},
    {"Portrait", "Püsti"},
    {"Landscape", "Põiki"},
    {"Reverse landscape", "Põiki, tagurpidi"},
    {"Reverse portrait", "Püsti, tagurpidi"},
    {"Margins", "Veerised"},
    {"top margin", "ülaveeris"},
    {"left margin", "vasak veeris"},
    {"right margin", "parem veeris"},
    {"bottom margin", "alaveeris"},
    {"Page Layout", "Lehe paigutus"},
    {"Page order:", "Lehtede järjekord:"},
    {"Pages per sheet:", "Lehekülgi lehel:"},
    {"Custom", "Kohandatud"},
    {"Page Setup", "Lehe seaded"},
    {"Page setup", "Lehe seaded"},
    {"Millimeters (mm)", "Millimeetrid (mm)"},
    {"Centimeters (cm)", "Sentimeetrid (cm)"},
    {"Inches (in)", "Tollid (in)"},
    {"Points (pt)", "Punktid (pt)"},
    // Print preview.
    {"Print Preview", "Trükieelvaade"},
    {"Next page", "Järgmine lehekülg"},
    {"Previous page", "Eelmine lehekülg"},
    {"First page", "Esimene lehekülg"},
    {"Last page", "Viimane lehekülg"},
    {"Fit width", "Lehe laius"},
    {"Fit page", "Terve lehekülg"},
    {"Zoom in", "Suurenda"},
    {"Zoom out", "Vähenda"},
    {"Show single page", "Üks lehekülg"},
    {"Show facing pages", "Kõrvuti leheküljed"},
    {"Show overview of all pages", "Kõik leheküljed"},
    {"Export to PDF", "Salvesta PDF-ina"},
    {"Export", "Salvesta"},
    // Edit fields' context menus and spin boxes.
    {"&Undo", "&Võta tagasi"},
    {"&Redo", "&Tee uuesti"},
    {"Cu&t", "&Lõika"},
    {"&Copy", "&Kopeeri"},
    {"&Paste", "K&leebi"},
    {"Delete", "Kustuta"},
    {"Select All", "Vali kõik"},
    {"&Select All", "&Vali kõik"},
    {"Copy &Link Location", "Kopeeri &lingi aadress"},
    {"&Step up", "Samm &üles"},
    {"Step &down", "Samm &alla"},
    // Wizards.
    {"< &Back", "< &Tagasi"},
    {"&Next >", "&Edasi >"},
    {"&Next", "&Edasi"},
    {"&Finish", "&Lõpeta"},
    {"Go Back", "Tagasi"},
    {"Continue", "Jätka"},
    {"Commit", "Kinnita"},
    {"Done", "Valmis"},
};

// Turns the table into a hash keyed by the exact bytes of the English text. Case, ampersands and
// punctuation count: "Go back" finds "Mine tagasi" while "Go Back" finds "Tagasi", and "&Save"
// needs a row of its own beside "Save". A new row must therefore copy Qt's source text to the
// letter.
const QHash<QByteArray, QString>& standardTexts() {
    // Built at the first call and kept until the program ends. The language guarantees a single
    // initialisation even when several threads call at the same moment, and afterwards the hash is
    // only read.
    static const QHash<QByteArray, QString> texts = [] {
        QHash<QByteArray, QString> out;
        // insert replaces the value of an equal key, so if an English text stood in two rows the
        // later one would win. The Estonian is decoded as UTF-8, so the literals must be compiled
        // as UTF-8 or letters such as õ come out wrong.
        for (const auto& [en, et] : kQtStandardTextPairs)
            out.insert(QByteArray(en), QString::fromUtf8(et));
        return out;
    }();
    return texts;
}

} // namespace

// Loads no catalogue: the answers come from the overridden translate, so the object is ready as
// soon as it is made.
TQtStandardTexts::TQtStandardTexts(QObject* parent)
    : QTranslator(parent) {
    setObjectName(QStringLiteral("QtStandardTexts"));
}

// Decides by context first and by text second. For the context "QFileDialog" and the text "Look
// in:" the first letter passes and the hash gives "Kaust:"; for a context "MainForm" the answer is
// null before the hash is touched. The disambiguation and the plural number are ignored, so a row
// gives the same Estonian whatever they are.
QString TQtStandardTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    // The null test must come before the first character is read. An empty context holds just its
    // terminating zero and fails the 'Q' test too. As one letter decides, the program's own
    // translation contexts must not begin with a capital Q.
    if (!context || context[0] != 'Q' || !sourceText)
        return {};
    // For a text not in the table, value gives a default QString, which is null. Qt takes null as
    // not translated but an empty, non-null string as a translation, so falling back to an empty
    // literal here would blank the text on screen.
    return standardTexts().value(QByteArray(sourceText));
}

// Qt asks the most recently installed translator first, so one installed later in the run is
// consulted before this table and can override its rows.
TQtStandardTextsScope::TQtStandardTextsScope() {
    // Without an application object there is nothing to install into, and the scope stays without
    // effect. installTranslator reports failure for a translator that says it is empty, so isEmpty
    // of TQtStandardTexts must go on answering false for m_installed to become true.
    if (QCoreApplication::instance())
        m_installed = QCoreApplication::installTranslator(&m_texts);
}

// The body runs before the members are destroyed, so Qt drops its pointer to m_texts while that
// object still exists.
TQtStandardTextsScope::~TQtStandardTextsScope() {
    // Undoes just what the constructor did: a scope that installed nothing removes nothing.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_texts);
}

} // namespace zq::ui
