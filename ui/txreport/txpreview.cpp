/*
 * A dialog shows text lines in a list box, and the list rows themselves are the store: saving and
 * printing loose lines read them back through lines(), while setLines replaces them. showReport
 * fills the rows from a report and openFrom from a file. m_reportStrings tells which of the two is
 * on show, and PrintButtonClick uses it to choose between the report's own Print and sending the
 * rows to a printer. The report is held by plain pointer for later button clicks, so it must
 * outlive the window.
 */
#include "ui/txreport/txpreview.h"

#include "core/txprinter/txprinter.h"
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "ui/framework/slot_guard.h"
#include "ui/txreport/txcontroller.h"
#include "ui/txreport/txprnsetup.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringConverter>
#include <QTextStream>
#include <QVBoxLayout>

namespace zq::txreport {

namespace {

// The Windows filter "Text files (*.txt)|*.txt|All files (*.*)|*.*" as Qt
// writes it.
QString qtFilter(const QString& windowsFilter) {
    // The parts come in pairs of name and pattern; a last part without a partner is dropped, and
    // an empty filter gives an empty result.
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // Qt reads the patterns from the parentheses, so a name that has them is kept and its
        // pattern part is not needed. Otherwise they are built: "Logs|*.log;*.txt" becomes "Logs
        // (*.log *.txt)", since Qt separates patterns by spaces.
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                    QLatin1Char(')');
        out.append(name);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

// The default caption path is settled here and kept, because the save and open dialogs read their
// captions from the same file later, when the current directory may have changed.
TTXTPrevForm::TTXTPrevForm(QWidget* parent, const QString& captionFile)
    : QDialog(parent)
    , m_captionFile(captionFile.isEmpty() ? TTXTPrnStup::defaultCaptionFile() : captionFile) {
    setObjectName(QStringLiteral("TXTPrevForm"));
    const auto caption = [&](const char* key, const char* design) {
        return txprinter::LoadFromIniFile(QString::fromLatin1(design), m_captionFile,
                                          QStringLiteral("Preview"), QString::fromLatin1(key));
    };
    setWindowTitle(caption("PreviewTitle", "TXT Preview"));
    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setUniformItemSizes(true);
    const auto button = [&](const char* name, const char* key, const char* design) {
        auto* b = new QPushButton(caption(key, design));
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so without this the Enter key could press one of
        // them, such as Print, while the user reads the list.
        b->setAutoDefault(false);
        return b;
    };
    PrintButton = button("PrintButton", "Print", "Print");
    SaveButton = button("SaveButton", "Save", "Save");
    OpenButton = button("OpenButton", "Open", "Open");
    CloseButton = button("CloseButton", "Close", "Close");
    SetupButton = button("SetupButton", "Setup", "Setup");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {PrintButton, SaveButton, OpenButton, SetupButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    // The widgets were made without a parent; placing them in the layout of this dialog gives it
    // their ownership.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(ListBox1);
    ui::connectGuarded(PrintButton, &QPushButton::clicked, this, &TTXTPrevForm::PrintButtonClick);
    ui::connectGuarded(SaveButton, &QPushButton::clicked, this, &TTXTPrevForm::SaveButtonClick);
    ui::connectGuarded(OpenButton, &QPushButton::clicked, this, &TTXTPrevForm::OpenButtonClick);
    ui::connectGuarded(SetupButton, &QPushButton::clicked, this, &TTXTPrevForm::SetupButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    setWindowState(Qt::WindowMaximized);
}

void TTXTPrevForm::showReport(TTXReport* report) {
    m_report = report;
    m_reportStrings = report != nullptr;
    if (!report)
        return;
    const QString title = report->GetSysInfoStr(TTXSysDataType::txTitle, {});
    if (!title.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" : ") + title);
    // Only a report that is not yet prepared is prepared and unprepared here; one the caller
    // prepared keeps its state.
    const bool here = !report->Prepared();
    if (here)
        report->Prepare();
    // The rows take the texts before Unprepare runs, so the list no longer depends on
    // ReportStrings.
    setLines(report->ReportStrings);
    if (here)
        report->Unprepare();
}

QStringList TTXTPrevForm::lines() const {
    QStringList out;
    out.reserve(ListBox1->count());
    for (int i = 0; i < ListBox1->count(); ++i)
        out.append(ListBox1->item(i)->text());
    return out;
}

void TTXTPrevForm::setLines(const QStringList& lines) {
    // addItems appends, so the old rows must go first; the scroll range is then worked out from
    // the new ones.
    ListBox1->clear();
    ListBox1->addItems(lines);
    SetScrollW();
}

void TTXTPrevForm::SetScrollW() {
    qsizetype longest = 0;
    for (int i = 0; i < ListBox1->count(); ++i)
        longest = std::max(longest, ListBox1->item(i)->text().size());
    // With a fixed font one letter's width stands for each character. A longest line of 120
    // characters at 8 pixels needs 960; a viewport of 600 leaves a range of 0 to 360. Lines that
    // fit give a range of 0.
    const int w = QFontMetrics(ListBox1->font()).horizontalAdvance(QLatin1Char('W'));
    ListBox1->horizontalScrollBar()->setRange(0,
                                              std::max(0, int(longest) * w - ListBox1->viewport()->width()));
}

void TTXTPrevForm::saveTo(const QString& fileName) const {
    util::AtomicFileWriter out(fileName);
    QByteArray bytes;
    // Each line, the last included, ends in CR LF: "a" and "b" become "a\r\nb\r\n". openFrom
    // undoes exactly this, and an empty list gives no bytes.
    for (const QString& line : lines())
        bytes += line.toUtf8() + "\r\n";
    out.write(bytes);
    out.commit();
}

void TTXTPrevForm::openFrom(const QString& fileName) {
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        throw util::EZQError(
            QStringLiteral("Faili \"%1\" ei saa lugeda: %2").arg(fileName, in.errorString()));
    const QByteArray bytes = in.readAll();
    // Stateless makes a character cut off at the end of the data count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy object that converts only when assigned to a QString. With auto here,
    // hasError would be asked before any byte was decoded.
    QString text = utf8.decode(bytes);
    // A text file of an older program is in the ANSI code page.
    if (utf8.hasError())
        text = util::decodeCp1257(bytes);
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the last line break. Only
    // that one piece is removed, so real blank lines at the end stay, and an empty file gives no
    // rows.
    QStringList list = text.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    for (QString& line : list)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    setLines(list);
    // Set only once the file is loaded: a failed open throws earlier and leaves both the rows and
    // this flag as they were. m_report stays, as its printer is still used for the loaded lines.
    m_reportStrings = false;
}

void TTXTPrevForm::SaveButtonClick() {
    const auto caption = [&](const char* key, const char* design) {
        return txprinter::LoadFromIniFile(QString::fromLatin1(design), m_captionFile,
                                          QStringLiteral("Preview"), QString::fromLatin1(key));
    };
    QFileDialog dialog(this, caption("SaveDialogTitle", "Save text file"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The caption file holds the filter in the Windows form, so a translated one also passes
    // through qtFilter.
    dialog.setNameFilter(
        qtFilter(caption("SaveDialogFilter", "Text files (*.txt)|*.txt|All files (*.*)|*.*")));
    // A name typed without an extension gets this one: "report" is saved as "report.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveTo(dialog.selectedFiles().front());
}

void TTXTPrevForm::OpenButtonClick() {
    const auto caption = [&](const char* key, const char* design) {
        return txprinter::LoadFromIniFile(QString::fromLatin1(design), m_captionFile,
                                          QStringLiteral("Preview"), QString::fromLatin1(key));
    };
    QFileDialog dialog(this, caption("OpenDialogTitle", "Open text file"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(
        qtFilter(caption("OpenDialogFilter", "Text files (*.txt)|*.txt|All files (*.*)|*.*")));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFrom(dialog.selectedFiles().front());
}

void TTXTPrevForm::SetupButtonClick() {
    if (m_report && m_report->Printer())
        Setup(*m_report->Printer(), {}, this);
}

void TTXTPrevForm::PrintButtonClick() {
    // While the report's own lines are on show, the report prints itself rather than the rows.
    if (m_report && m_reportStrings) {
        m_report->Print();
        return;
    }
    if (!m_report) {
        // Lines alone: a printer of its own, from its defaults, saved under
        // this window's name when confirmed.
        txprinter::TTXPrinter printer({}, objectName(), txprinter::TTXPrinter::defaultIniFileName());
        if (Setup(printer, {}, this))
            printer.Print(lines());
        return;
    }
    // A file has replaced the report's lines, so the rows go straight to the report's printer;
    // Print on the report would not print what is shown.
    if (txprinter::TTXPrinter* printer = m_report->Printer())
        printer->Print(lines());
    else
        throw util::EZQError(QStringLiteral("Missing Printer property for ") + m_report->Name);
}

void Preview(TTXReport& report, QWidget* parent) {
    TTXTPrevForm form(parent);
    form.showReport(&report);
    form.exec();
}

} // namespace zq::txreport
