/*
 * Lets the user set how an import text is split and converted, and previews the result. The dialog
 * edits a reader of its own, m_working, filled from the caller's reader at the start and assigned
 * back to it only on Ok. A change in a control is written to m_working, which for the layout
 * settings analyses the columns and reads the header again, and then the field list and preview
 * are refreshed. ReadFileSettings goes the other way, from reader to controls, and holds m_filling
 * meanwhile so that the change handlers do not write back. Without a field separator, markers
 * above the preview set the column boundaries.
 */
#include "ui/framework/ehtextimpsetupdlg.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/slot_guard.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zq::ui {

namespace {

// Used for the strip, for the labels inside it and for the height of the scrolled content, which
// must agree or the canvas loses its lower edge.
constexpr int kMarkerStripHeight = 18;

// The preview's canvas: the dialog paints it.
class PreviewCanvas : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onPaint;

protected:
    // A widget may be painted only during its paint event, so the dialog's drawing is called from
    // here and is otherwise requested through update().
    void paintEvent(QPaintEvent*) override {
        if (onPaint)
            onPaint();
    }
};

// An empty field becomes the null character, which stands for "no separator" in the reader's
// settings.
QChar firstChar(const QString& text) {
    return text.isEmpty() ? QChar() : text.at(0);
}

// The reverse of firstChar. The null test matters: a QString made from a null character has length
// one and would not look empty to an edit.
QString charText(QChar c) {
    return c.isNull() ? QString() : QString(c);
}

// In the order of the items of FieldSeparatorCombo, since the index is used in both directions. An
// item added to one must be added to the other at the same place.
const QChar kFieldSeparators[] = {QChar(), QChar(9), QLatin1Char(','), QLatin1Char(';'), QLatin1Char(':')};

} // namespace

// The working reader has no QObject owner; m_working alone deletes it.
TEHTextImpSetupDlg::TEHTextImpSetupDlg(QWidget* owner)
    : QDialog(owner)
    , m_working(std::make_unique<TEHTextFileImp>()) {
    build();
}

// The delegated constructor has built the controls by the time openFromCaller touches them. The
// caller's reader is kept as a plain pointer and used again on Ok, so it must outlive the dialog.
TEHTextImpSetupDlg::TEHTextImpSetupDlg(QWidget* owner, TEHTextFileImp* callingReader)
    : TEHTextImpSetupDlg(owner) {
    m_caller = callingReader;
    if (callingReader)
        openFromCaller();
}

// Defined here because destroying m_working needs the complete TEHTextFileImp.
TEHTextImpSetupDlg::~TEHTextImpSetupDlg() = default;

// Gives the working reader the caller's settings first, so that the text is then analysed with
// them. A file name wins over the clipboard, and the file is opened even if the caller's reader is
// closed. The clipboard or a stream's text is taken only from an open reader.
void TEHTextImpSetupDlg::openFromCaller() {
    m_working->Assign(m_caller);
    if (!m_caller->FileName().isEmpty()) {
        m_working->SetFromClipboard(false);
        m_working->SetIsActive(true);
    } else if (m_caller->FromClipboard() && m_caller->GetIsActive()) {
        m_working->SetIsActive(true);
        // setChecked does not emit clicked, so this does not start another load through
        // OpenFileButtonClick.
        cbFromClipboard->setChecked(true);
    } else if (m_caller->GetIsActive()) {
        // A reader opened over a stream: the dialog previews the same text.
        QByteArray bytes = m_caller->Text().toUtf8();
        // The buffer works directly on bytes, which must therefore live longer. Going through
        // UTF-8 suits the reader's detection: text with multi-byte sequences is recognised, and
        // plain ASCII reads the same in either encoding.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        m_working->Open(buffer);
    }
}

// --- layout ---------------------------------------------------------------

void TEHTextImpSetupDlg::build() {
    // Creates the controls, then sets the preview font, measures it and connects the signals.
    // Connecting comes last so that filling the combo boxes and spin boxes does not run the change
    // handlers on a half-built dialog.
    setObjectName(QStringLiteral("EHTextImpSetupDlg"));
    setWindowTitle(QStringLiteral("Import From TXT"));
    auto* layout = new QGridLayout(this);

    layout->addLayout(buildSettings(), 0, 0);

    FieldsBox = new QListWidget(this);
    FieldsBox->setObjectName(QStringLiteral("FieldsBox"));
    layout->addWidget(FieldsBox, 0, 1);
    panAdvanced = buildAdvanced();
    panAdvanced->setVisible(false);
    layout->addWidget(panAdvanced, 0, 2);

    layout->addWidget(buildPreview(), 1, 0, 1, 3);
    // Extra height goes to the preview; the settings and the buttons keep theirs.
    layout->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(zq::util::_("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // An auto-default button takes over the Enter key when it gets the focus, which would draw
    // Enter away from Ok.
    CancelButton->setAutoDefault(false);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons, 2, 0, 1, 3);

    // The preview places columns by number of characters times one character width, so a
    // proportional font would not line up with the lines and markers.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    PaintBox1->setFont(fixed);
    measure();
    connectControls();
}

QFormLayout* TEHTextImpSetupDlg::buildSettings() {
    auto* settings = new QFormLayout;
    LineEndCombo = new QComboBox(this);
    LineEndCombo->setObjectName(QStringLiteral("LineEndCombo"));
    LineEndCombo->setEditable(true);
    // The positions are the values 0 to 4 of TLineEndTypes and are cast both ways. A custom line
    // end has no item and is shown as typed text.
    LineEndCombo->addItems({QStringLiteral("<none>"), QStringLiteral("[CR]"), QStringLiteral("[LF]"),
                            QStringLiteral("[LF][CR]"), QStringLiteral("[CR][LF]")});
    FieldSeparatorCombo = new QComboBox(this);
    FieldSeparatorCombo->setObjectName(QStringLiteral("FieldSeparatorCombo"));
    FieldSeparatorCombo->setEditable(true);
    FieldSeparatorCombo->addItems({QStringLiteral("<none>"), QStringLiteral("[TAB]"), QStringLiteral(","),
                                   QStringLiteral(";"), QStringLiteral(":")});
    LineWidthRoll = new QSpinBox(this);
    LineWidthRoll->setObjectName(QStringLiteral("LineWidthRoll"));
    // A spin box clamps what it is given, so a reader with a longer record length shows as 10000.
    LineWidthRoll->setRange(1, 10000);
    LineWidthRoll->setValue(100);
    StringSeparatorCombo = new QComboBox(this);
    StringSeparatorCombo->setObjectName(QStringLiteral("StringSeparatorCombo"));
    StringSeparatorCombo->setEditable(true);
    StringSeparatorCombo->addItems({QStringLiteral("<none>"), QStringLiteral("\""), QStringLiteral("'")});
    StartRowRoll = new QSpinBox(this);
    StartRowRoll->setObjectName(QStringLiteral("StartRowRoll"));
    StartRowRoll->setRange(1, 1000000);
    HeaderBox = new QCheckBox(QStringLiteral("Has&HeaderRow"), this);
    HeaderBox->setObjectName(QStringLiteral("HeaderBox"));
    AutoAnalyseBox = new QCheckBox(QStringLiteral("Analyse automatically"), this);
    AutoAnalyseBox->setObjectName(QStringLiteral("AutoAnalyseBox"));
    OemToAnsiBox = new QCheckBox(QStringLiteral("OE&MtoANSI"), this);
    OemToAnsiBox->setObjectName(QStringLiteral("OemToAnsiBox"));
    // Although hidden, the box still carries ConvertToAnsi from the reader and back, so the
    // setting survives the dialog.
    OemToAnsiBox->setVisible(false);
    cbFromClipboard = new QCheckBox(QStringLiteral("From Clipboard"), this);
    cbFromClipboard->setObjectName(QStringLiteral("cbFromClipboard"));
    OpenFileButton = new QPushButton(QStringLiteral("Ope&n .txt"), this);
    OpenFileButton->setObjectName(QStringLiteral("OpenFileButton"));
    OpenFileButton->setAutoDefault(false);
    settings->addRow(QStringLiteral("Line end:"), LineEndCombo);
    settings->addRow(QStringLiteral("Record length:"), LineWidthRoll);
    settings->addRow(QStringLiteral("Field separator:"), FieldSeparatorCombo);
    settings->addRow(QStringLiteral("Quote:"), StringSeparatorCombo);
    settings->addRow(QStringLiteral("First row:"), StartRowRoll);
    settings->addRow(HeaderBox);
    settings->addRow(AutoAnalyseBox);
    settings->addRow(OemToAnsiBox);
    settings->addRow(cbFromClipboard);
    settings->addRow(OpenFileButton);
    return settings;
}

QScrollArea* TEHTextImpSetupDlg::buildPreview() {
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Created without a parent, because setWidget below hands it over to the scroll area.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    panMarkers = new QWidget(content);
    panMarkers->setObjectName(QStringLiteral("panMarkers"));
    panMarkers->setFixedHeight(kMarkerStripHeight);
    // Mouse presses on the strip arrive in eventFilter, where they add markers.
    panMarkers->installEventFilter(this);
    auto* canvas = new PreviewCanvas(content);
    canvas->onPaint = [this] { paintPreview(); };
    PaintBox1 = canvas;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    contentLayout->addWidget(panMarkers);
    contentLayout->addWidget(PaintBox1, 1);
    ScrollBox1->setWidget(content);
    // The content keeps the fixed size given by repaintPreview; resized to the viewport, it would
    // not scroll.
    ScrollBox1->setWidgetResizable(false);
    return ScrollBox1;
}

QWidget* TEHTextImpSetupDlg::buildAdvanced() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAdvanced"));
    auto* form = new QFormLayout(panel);
    DateFormatCombo = new QComboBox(panel);
    DateFormatCombo->setObjectName(QStringLiteral("DateFormatCombo"));
    // The positions are the values of TDateFormats and are cast both ways.
    DateFormatCombo->addItems(
        {QStringLiteral("DMY"), QStringLiteral("MDY"), QStringLiteral("YMD"), QStringLiteral("YDM")});
    DateFormatCombo->setCurrentIndex(0);
    auto oneChar = [panel](const char* name, int length) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(length);
        return edit;
    };
    // Two characters are enough for any limit that separates two-digit years.
    CentLimitEdit = oneChar("CentLimitEdit", 2);
    DateSepEdit = oneChar("DateSepEdit", 1);
    TimeSepEdit = oneChar("TimeSepEdit", 1);
    DecSepEdit = oneChar("DecSepEdit", 1);
    ThouSepEdit = oneChar("ThouSepEdit", 1);
    TrueBox = new QComboBox(panel);
    TrueBox->setObjectName(QStringLiteral("TrueBox"));
    TrueBox->setEditable(true);
    // These are suggestions only: the box is editable, and its text goes into LTrue as it stands,
    // case included. FalseBox works the same way with LFalse.
    TrueBox->addItems({QStringLiteral("+"), QStringLiteral("True"), QStringLiteral("true"),
                       QStringLiteral("Yes"), QStringLiteral("yes"), QStringLiteral("JAH"),
                       QStringLiteral("jah"), QStringLiteral("Jah")});
    FalseBox = new QComboBox(panel);
    FalseBox->setObjectName(QStringLiteral("FalseBox"));
    FalseBox->setEditable(true);
    FalseBox->addItems({QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("False"),
                        QStringLiteral("false"), QStringLiteral("No"), QStringLiteral("no"),
                        QStringLiteral("EI"), QStringLiteral("ei"), QStringLiteral("Ei")});
    CheckForFalseBox = new QCheckBox(QStringLiteral("CheckForFalse"), panel);
    CheckForFalseBox->setObjectName(QStringLiteral("CheckForFalseBox"));
    form->addRow(QStringLiteral("Date order:"), DateFormatCombo);
    form->addRow(QStringLiteral("Century limit:"), CentLimitEdit);
    form->addRow(QStringLiteral("Date separator:"), DateSepEdit);
    form->addRow(QStringLiteral("Time separator:"), TimeSepEdit);
    form->addRow(QStringLiteral("Decimal separator:"), DecSepEdit);
    form->addRow(QStringLiteral("Thousands separator:"), ThouSepEdit);
    form->addRow(QStringLiteral("True:"), TrueBox);
    form->addRow(QStringLiteral("False:"), FalseBox);
    form->addRow(CheckForFalseBox);
    return panel;
}

void TEHTextImpSetupDlg::connectControls() {
    // Turns a member function without parameters into a slot that ignores the signal's arguments
    // and runs through runGuarded, so that an error thrown by the reader does not go straight into
    // Qt's event handling.
    auto guarded = [this](auto fn) { return [this, fn] { runGuarded([&] { (this->*fn)(); }); }; };
    // currentTextChanged and valueChanged also fire when the program sets a value, which is why
    // the handlers test m_filling. The clicked and textEdited signals used further down come only
    // from the user.
    connect(LineEndCombo, &QComboBox::currentTextChanged, this, guarded(&TEHTextImpSetupDlg::lineEndChanged));
    connect(LineWidthRoll, &QSpinBox::valueChanged, this, guarded(&TEHTextImpSetupDlg::lineEndChanged));
    connect(FieldSeparatorCombo, &QComboBox::currentTextChanged, this,
            guarded(&TEHTextImpSetupDlg::separatorChanged));
    connect(StringSeparatorCombo, &QComboBox::currentTextChanged, this,
            guarded(&TEHTextImpSetupDlg::separatorChanged));
    connect(StartRowRoll, &QSpinBox::valueChanged, this, guarded(&TEHTextImpSetupDlg::headerChanged));
    connect(HeaderBox, &QCheckBox::clicked, this, guarded(&TEHTextImpSetupDlg::headerChanged));
    connect(OemToAnsiBox, &QCheckBox::clicked, this, guarded(&TEHTextImpSetupDlg::headerChanged));
    connect(AutoAnalyseBox, &QCheckBox::clicked, this, [this] {
        runGuarded([&] {
            if (m_filling || AutoAnalyseBox->isChecked() == m_working->AutoAnalyse())
                return;
            // Switching this on analyses an open reader at once, and that may change the other
            // settings; hence the controls are read again below.
            m_working->SetAutoAnalyse(AutoAnalyseBox->isChecked());
            if (m_working->GetIsActive() && AutoAnalyseBox->isChecked()) {
                ReadFileSettings();
                repaintPreview();
            }
        });
    });
    connect(cbFromClipboard, &QCheckBox::clicked, this, [this](bool on) {
        // Only ticking the box loads a text. Clearing it leaves the current text in place.
        if (on)
            runGuarded([&] { OpenFileButtonClick(); });
    });
    connectGuarded(OpenFileButton, &QPushButton::clicked, this, &TEHTextImpSetupDlg::OpenFileButtonClick);
    for (QLineEdit* edit : {CentLimitEdit, DateSepEdit, TimeSepEdit, DecSepEdit, ThouSepEdit})
        connect(edit, &QLineEdit::textEdited, this, guarded(&TEHTextImpSetupDlg::WriteConvertSettings));
    for (QComboBox* box : {DateFormatCombo, TrueBox, FalseBox})
        connect(box, &QComboBox::currentTextChanged, this,
                guarded(&TEHTextImpSetupDlg::WriteConvertSettings));
    connect(CheckForFalseBox, &QCheckBox::clicked, this, guarded(&TEHTextImpSetupDlg::WriteConvertSettings));
    connectGuarded(OkButton, &QPushButton::clicked, this, &TEHTextImpSetupDlg::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// --- settings ---------------------------------------------------------------

void TEHTextImpSetupDlg::SetFormCaption(const QString& fileName) {
    // A title set by the caller's reader wins over the file name, whichever file is opened.
    if (m_caller && !m_caller->GetUseTitle().isEmpty())
        setWindowTitle(m_caller->GetUseTitle());
    else if (fileName.isEmpty())
        setWindowTitle(QStringLiteral("Import From TXT"));
    else
        setWindowTitle(QStringLiteral("Import From \"") + fileName + u'"');
}

// Copies the working reader's settings into the controls, then refreshes the field list, the
// caption and, for fixed columns, the markers.
void TEHTextImpSetupDlg::ReadFileSettings() {
    // Without this flag the first control changed would make its handler write the other controls,
    // still holding old values, into the reader. The scope guard clears it also when an exception
    // leaves the method.
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    TEHTextFileImp& r = *m_working;
    if (r.LinefeedOption() == TLineEndTypes::LineEndCustom)
        LineEndCombo->setEditText(r.CustomLineEnd());
    else
        LineEndCombo->setCurrentIndex(int(r.LinefeedOption()));
    LineWidthRoll->setValue(r.CustomLineLength());
    const QChar sep = r.FieldSeparator();
    const auto known = std::find(std::begin(kFieldSeparators), std::end(kFieldSeparators), sep);
    if (known != std::end(kFieldSeparators))
        FieldSeparatorCombo->setCurrentIndex(int(known - std::begin(kFieldSeparators)));
    else
        FieldSeparatorCombo->setEditText(QString(sep));
    if (r.StringSeparator().isNull())
        StringSeparatorCombo->setCurrentIndex(0);
    else
        StringSeparatorCombo->setEditText(QString(r.StringSeparator()));
    StartRowRoll->setValue(r.StartFromRow());
    HeaderBox->setChecked(r.HasHeaderRow());
    OemToAnsiBox->setChecked(r.ConvertToAnsi);
    AutoAnalyseBox->setChecked(r.AutoAnalyse());
    CheckForFalseBox->setChecked(r.CheckForLFalse);
    TrueBox->setEditText(r.LTrue);
    FalseBox->setEditText(r.LFalse);
    DateSepEdit->setText(charText(r.DateSep));
    TimeSepEdit->setText(charText(r.TimeSep));
    DecSepEdit->setText(charText(r.DecSep));
    ThouSepEdit->setText(charText(r.ThouSep));
    DateFormatCombo->setCurrentIndex(int(r.DateFormat()));
    CentLimitEdit->setText(QString::number(r.CenturySep()));
    fillFields();
    SetFormCaption(r.FileName());
    // Markers are running sums of the column widths: widths 5, 8 and 10 give markers at 5 and 13.
    // The last column gets none, since it ends with the line. The reader already has these
    // boundaries, so they are not sent back.
    if (r.FieldSeparator().isNull()) {
        clearMarkers();
        int sum = 0;
        for (int i = 0; i + 1 < r.ColCount() && int(m_markers.size()) < MaxMarkers; ++i) {
            sum += r.GetColWitdh(i);
            m_markers.push_back(sum);
        }
        placeMarkerLabels();
    }
}

// Writes the layout controls into the working reader and, if it is open, splits the text again.
// The change handlers call it first and then refresh what is shown.
void TEHTextImpSetupDlg::WriteFileSettings() {
    if (m_filling)
        return;
    TEHTextFileImp& r = *m_working;
    const int lineEnd = LineEndCombo->findText(LineEndCombo->currentText());
    // Text that is not among the items is taken as the line-end characters themselves, and an
    // emptied field as no line end.
    if (lineEnd < 0) {
        const QString typed = LineEndCombo->currentText();
        if (typed.isEmpty()) {
            r.SetLFO(TLineEndTypes::LineEndNone);
        } else {
            // The characters go in before the option, so the custom option is not in force with
            // the previous characters.
            r.SetCustomLineEnd(typed);
            r.SetLFO(TLineEndTypes::LineEndCustom);
        }
    } else {
        r.SetLFO(TLineEndTypes(lineEnd));
    }
    // The record length matters only for text without line ends; in the other modes the stored
    // length is left alone.
    if (r.LinefeedOption() == TLineEndTypes::LineEndNone)
        r.SetCustomLineLength(LineWidthRoll->value());
    const int sepIndex = FieldSeparatorCombo->findText(FieldSeparatorCombo->currentText());
    // A listed entry such as "[TAB]" must go through the table, as its text is only a label. For
    // typed text the first character counts: "||" gives "|", and an empty field gives no
    // separator.
    const QChar sep =
        sepIndex >= 0 ? kFieldSeparators[sepIndex] : firstChar(FieldSeparatorCombo->currentText());
    r.SetFieldSeparator(sep);
    // Setting a separator makes the reader drop its custom column positions, so the markers
    // showing them go as well.
    if (!sep.isNull())
        clearMarkers();
    const int quoteIndex = StringSeparatorCombo->findText(StringSeparatorCombo->currentText());
    r.setStringSeparator(quoteIndex == 0 ? QChar() : firstChar(StringSeparatorCombo->currentText()));
    r.SetStartFromRow(StartRowRoll->value());
    r.SetHasHeaderRow(HeaderBox->isChecked());
    r.ConvertToAnsi = OemToAnsiBox->isChecked();
    // A closed reader has no text to split; the settings then wait for the next opening. The
    // columns come first, as the header names are read by them.
    if (r.GetIsActive()) {
        r.AnalyseColumns();
        r.ReadHeader();
    }
}

// Takes over the settings that only the typed getters use. The preview shows the columns as plain
// text, so nothing needs repainting here.
void TEHTextImpSetupDlg::WriteConvertSettings() {
    if (m_filling)
        return;
    TEHTextFileImp& r = *m_working;
    r.LTrue = TrueBox->currentText();
    r.LFalse = FalseBox->currentText();
    r.CheckForLFalse = CheckForFalseBox->isChecked();
    r.TimeSep = firstChar(TimeSepEdit->text());
    r.DateSep = firstChar(DateSepEdit->text());
    r.ThouSep = firstChar(ThouSepEdit->text());
    r.DecSep = firstChar(DecSepEdit->text());
    // A combo box without a selection has index -1, which would not be a valid date order; it
    // falls back to DMY.
    r.SetDateFormat(TDateFormats(std::max(0, DateFormatCombo->currentIndex())));
    bool ok = false;
    const int century = CentLimitEdit->text().trimmed().toInt(&ok);
    // By now the other settings have been stored, so on this error only the century limit keeps
    // its previous value.
    if (!ok)
        throw zq::util::EZQError(
            QStringLiteral("'%1' is not a valid integer value").arg(CentLimitEdit->text()));
    r.SetCenturySep(century);
}

void TEHTextImpSetupDlg::fillFields() {
    FieldsBox->clear();
    FieldsBox->addItems(m_working->headerNames());
}

// WriteFileSettings has already split the text and read the header, so only the display is left.
// The test is repeated because WriteFileSettings returns quietly while the controls are being
// filled.
void TEHTextImpSetupDlg::lineEndChanged() {
    WriteFileSettings();
    if (m_filling || !m_working->GetIsActive())
        return;
    fillFields();
    repaintPreview();
}

void TEHTextImpSetupDlg::separatorChanged() {
    WriteFileSettings();
    if (m_filling || !m_working->GetIsActive())
        return;
    fillFields();
    repaintPreview();
}

void TEHTextImpSetupDlg::headerChanged() {
    WriteFileSettings();
    if (m_filling || !m_working->GetIsActive())
        return;
    m_working->ReadHeader();
    fillFields();
    repaintPreview();
}

// Loads a new text from a chosen file or, with the box ticked, from the clipboard without asking
// for a file.
void TEHTextImpSetupDlg::OpenFileButtonClick() {
    const bool fromClipboard = cbFromClipboard->isChecked();
    QString fileName = m_working->FileName();
    if (!fromClipboard) {
        fileName = QFileDialog::getOpenFileName(this, QString(), fileName,
                                                QStringLiteral("Text files (*.txt *.csv);;All files (*)"));
        // Cancelling the file dialog returns before anything has changed, so the current text and
        // its markers stay.
        if (fileName.isEmpty())
            return;
        cbFromClipboard->setChecked(false);
    }
    // The markers belong to the old text. The reader is closed before its source is switched and
    // opened again only once both source settings are in place.
    clearMarkers();
    m_working->SetIsActive(false);
    m_working->SetFileName(fileName);
    m_working->SetFromClipboard(fromClipboard);
    SetFormCaption(fileName);
    // The load has a guard of its own, apart from the refresh that follows. A failed opening
    // leaves the reader closed, and the preview then has no rows to show.
    runGuarded([&] {
        m_working->SetIsActive(true);
        ReadFileSettings();
    });
    repaintPreview();
    fillFields();
}

// The one place where the caller's reader is changed; Cancel only rejects, leaving it as it was.
// The dialog is accepted after the assignment, so an error there does not close it as a success.
void TEHTextImpSetupDlg::OkButtonClick() {
    if (m_caller)
        m_caller->Assign(m_working.get());
    accept();
}

// --- preview ----------------------------------------------------------------

void TEHTextImpSetupDlg::measure() {
    // At least 1, because snap divides by this width.
    m_charWidth = std::max(1, QFontMetrics(PaintBox1->font()).horizontalAdvance(u'W'));
}

// Counts the rows to show, up to PreviewRows, and fits the canvas, strip and scrolled content to
// them. It moves the working reader's cursor, so the dialog's code must not rely on a current row
// across a call.
void TEHTextImpSetupDlg::repaintPreview() {
    measure();
    // The same formula as in paintPreview; if the two differ, the last rows are cut off or space
    // is left below them.
    const int rowHeight = QFontMetrics(PaintBox1->font()).height() + 3;
    int rows = 0;
    if (m_working->GetIsActive() && m_working->FirstRow(false)) {
        do
            ++rows;
        while (rows < PreviewRows && m_working->NextRow());
    }
    const int lineLen = m_working->GetIsActive() ? m_working->GetLineLen() : 0;
    const int width = std::max(200, (lineLen + DataMargin) * m_charWidth + 50);
    const int height = std::max(100, rows * rowHeight + 4);
    PaintBox1->setFixedSize(width, height);
    panMarkers->setFixedWidth(width);
    // The scroll area does not size its content, so this has to follow each change of the canvas,
    // with the strip's height added.
    ScrollBox1->widget()->setFixedSize(width, height + kMarkerStripHeight);
    placeMarkerLabels();
    PaintBox1->update();
}

// Walks through the text again on each paint and draws row numbers, columns and boundary lines.
// Positions are counted in characters and multiplied by m_charWidth, with the first DataMargin
// characters left for the row numbers.
void TEHTextImpSetupDlg::paintPreview() {
    if (!m_working->GetIsActive())
        return;
    QPainter p(PaintBox1);
    p.setFont(PaintBox1->font());
    const QFontMetrics fm(PaintBox1->font());
    const int rowHeight = fm.height() + 3;
    TEHTextFileImp& r = *m_working;
    const int lineLen = r.GetLineLen();
    int row = 0;
    if (r.FirstRow(false)) {
        do {
            const int top = row * rowHeight;
            // drawText takes the baseline, not the top edge, hence the added ascent.
            p.drawText(m_charWidth, top + fm.ascent(), QString::number(row + 1));
            int x = DataMargin * m_charWidth;
            for (int c = 0; c < r.ColCount(); ++c) {
                p.drawText(x, top + fm.ascent(), r.GetColText(c));
                x += r.GetColWitdh(c) * m_charWidth;
            }
            // One line marks the top of the row the import starts from; with a header row, a
            // second line closes that row off below.
            if (r.StartFromRow() == row + 1) {
                p.drawLine(0, top, lineLen * m_charWidth + 50, top);
                if (r.HasHeaderRow())
                    p.drawLine(0, top + rowHeight, lineLen * m_charWidth + 50, top + rowHeight);
            }
            ++row;
        } while (row < PreviewRows && r.NextRow());
    }
    const int bottom = PaintBox1->height();
    p.drawLine(DataMargin * m_charWidth, 0, DataMargin * m_charWidth, bottom);
    // With a separator the boundaries follow from the widths found in the text. Without one the
    // markers, drawn below as dashed lines, take that role.
    if (!r.FieldSeparator().isNull()) {
        int x = DataMargin * m_charWidth;
        for (int c = 0; c + 1 < r.ColCount(); ++c) {
            x += r.GetColWitdh(c) * m_charWidth;
            p.drawLine(x, 0, x, bottom);
        }
    }
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    for (int offset : m_markers)
        p.drawLine(markerX(offset), 0, markerX(offset), bottom);
}

// --- markers ----------------------------------------------------------------

int TEHTextImpSetupDlg::snap(int x) const {
    // Turns a pixel position into a column boundary counted in characters from the start of the
    // data. With a line of 10 characters the result is 1 to 9, so a boundary never falls on either
    // end of the line. The inner max keeps the upper limit from dropping below the lower one for
    // short or missing text, as std::clamp requires; the result is then 1.
    const int lineLen = m_working->GetIsActive() ? m_working->GetLineLen() : 0;
    const int cell =
        std::clamp(x / m_charWidth, DataMargin + 1, std::max(DataMargin + 1, lineLen + DataMargin - 1));
    return cell - DataMargin;
}

// Refuses when a field separator is in force, since columns then do not come from positions, and
// when MaxMarkers is reached.
bool TEHTextImpSetupDlg::addMarkerAt(int x) {
    if (!m_working->FieldSeparator().isNull() || int(m_markers.size()) >= MaxMarkers)
        return false;
    m_markers.push_back(snap(x));
    placeMarkerLabels();
    PaintBox1->update();
    return true;
}

void TEHTextImpSetupDlg::removeMarker(int index) {
    if (index < 0 || index >= int(m_markers.size()))
        return;
    // Label and marker belong together by index only. Whichever marker goes, the last label is the
    // one removed, and the others are placed anew.
    m_markers.erase(m_markers.begin() + index);
    placeMarkerLabels();
    SendMarkers();
}

void TEHTextImpSetupDlg::clearMarkers() {
    m_markers.clear();
    // A drag in progress must end here, as its index would point into an empty list.
    m_dragged = -1;
    placeMarkerLabels();
}

// Brings the number of labels in line with the markers, then places label i at marker i. It has to
// run after any change to m_markers, because eventFilter uses a label's index as the marker's
// index.
void TEHTextImpSetupDlg::placeMarkerLabels() {
    while (m_markerLabels.size() > m_markers.size()) {
        // The label may be the one whose mouse event is being handled.
        QLabel* label = m_markerLabels.back();
        // Until the deferred deletion the label can still receive events; without the filter they
        // no longer reach the marker handling.
        label->removeEventFilter(this);
        label->hide();
        label->deleteLater();
        m_markerLabels.pop_back();
    }
    while (m_markerLabels.size() < m_markers.size()) {
        auto* label = new QLabel(QStringLiteral("V"), panMarkers);
        label->setObjectName(QStringLiteral("Marker%1").arg(m_markerLabels.size()));
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        m_markerLabels.push_back(label);
    }
    // The label is moved left by half a character so that its centre is on the boundary: with a
    // character width of 8 it starts 4 pixels to the left and is 9 wide.
    for (size_t i = 0; i < m_markers.size(); ++i)
        m_markerLabels[i]->setGeometry(markerX(m_markers[i]) - m_charWidth / 2, 2, m_charWidth + 1,
                                       kMarkerStripHeight - 4);
}

// Hands the marker positions to the working reader as its custom column positions and splits the
// text by them. With a separator set, only the field list and the canvas are refreshed.
void TEHTextImpSetupDlg::SendMarkers() {
    TEHTextFileImp& r = *m_working;
    if (r.FieldSeparator().isNull()) {
        // Sorting is done on a copy, because m_dragged and the labels refer to markers by their
        // place in m_markers. Markers at 12, 5 and 12 are sent as 5 and 12; an equal pair would
        // enclose a column without width.
        std::vector<int> sorted = m_markers;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        r.DelCustomColSepars();
        for (int p : sorted)
            r.AddCustomColSeparPos(p);
        if (r.GetIsActive()) {
            r.AnalyseColumns();
            r.ReadHeader();
        }
    }
    fillFields();
    PaintBox1->update();
}

// Handles the mouse on the strip and its labels: the right button adds a marker on the strip or
// removes the one under the pointer, and the left button drags a marker.
bool TEHTextImpSetupDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    // The cast is valid because only the three mouse event types get past the test above.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Global: a dragged marker's label moves under the pointer.
    const int x = widget ? panMarkers->mapFromGlobal(mouse->globalPosition()).toPoint().x() : 0;
    // Found before any handling, so that a press which removes its marker still counts as handled
    // in the return value.
    const auto label = std::find(m_markerLabels.begin(), m_markerLabels.end(), watched);
    const int index = label == m_markerLabels.end() ? -1 : int(label - m_markerLabels.begin());
    runGuarded([&] {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            if (index >= 0)
                removeMarker(index);
            else if (watched == panMarkers)
                addMarkerAt(x);
        } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && index >= 0) {
            m_dragged = index;
        } else if (type == QEvent::MouseMove && m_dragged >= 0) {
            // While dragging, only the label and the dashed line follow. The reader splits the
            // text once, on release, rather than at each mouse movement.
            m_markers[size_t(m_dragged)] = snap(x);
            placeMarkerLabels();
            PaintBox1->update();
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                   m_dragged >= 0) {
            m_markers[size_t(m_dragged)] = snap(x);
            // Cleared before the positions are sent, so the drag is over even if splitting the
            // text throws.
            m_dragged = -1;
            placeMarkerLabels();
            SendMarkers();
        }
    });
    return widget == panMarkers || index >= 0;
}

// Fills the controls from the reader at the time of showing, when DesignMode has been set by the
// code that created the dialog.
void TEHTextImpSetupDlg::showEvent(QShowEvent* event) {
    // Outside design mode the user cannot change the source and works on the text the caller
    // provided.
    OpenFileButton->setVisible(DesignMode);
    cbFromClipboard->setVisible(DesignMode);
    measure();
    runGuarded([&] { ReadFileSettings(); });
    repaintPreview();
    QDialog::showEvent(event);
}

void TEHTextImpSetupDlg::showAdvanced(bool advanced) {
    panAdvanced->setVisible(advanced);
}

// Runs the dialog for a reader and returns true if the user accepted, in which case the settings
// are already in the reader.
bool ExecuteSetupDialog(TEHTextFileImp& reader, const QString& /*caption*/, bool advanced, QWidget* owner,
                        bool design) {
    reader.setInSetupDialog(true);
    // Declared before the dialog, so the dialog is destroyed first and the reader's events stay
    // off until then, also when opening the text throws.
    const auto restore = qScopeGuard([&reader] { reader.setInSetupDialog(false); });
    TEHTextImpSetupDlg dlg(owner, &reader);
    dlg.showAdvanced(advanced);
    // Has to be set before exec, because showEvent reads it.
    dlg.DesignMode = design;
    return dlg.exec() == QDialog::Accepted;
}

} // namespace zq::ui
