// The accrual parameters dialog and its row lines.
#include "finance/desktop_ui/fmajatamiseparameetrid.h"

#include "core/db/displayformat.h"
#include "core/util/translation.h"
#include "ui/framework/checkvariableedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using zq::util::_;

namespace zq::finance {

namespace {

// Column widths shared by the heads and the lines, so the lines stand under them.
constexpr int kWidths[] = {70, 60, 40, 90, 90, 60, 60};

// Makes one cell and appends it to the row. The index picks the width out of kWidths, so it must
// lie between 0 and 6, and a head and the cell below it must pass the same index to line up.
QLabel* column(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text, int index,
               bool right) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedWidth(kWidths[index]);
    if (right)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(l);
    return l;
}

// Amounts within 0.001 of zero come out as an empty cell, so the unused side of a row stays blank:
// 0 gives nothing. The sign plays no part in the test, so -5 is shown.
QString amountText(double v) {
    return std::fabs(v) > 0.001 ? zq::db::formatNumber(QStringLiteral("#,##0.00"), v) : QString();
}

// An id of 0 stands for "not set" and leaves the cell empty.
QString idText(int v) {
    return v != 0 ? QString::asprintf("%i", v) : QString();
}

} // namespace

TfrAjatamiseSumma::TfrAjatamiseSumma(QWidget* owner)
    : QFrame(owner) {
    // The line is 19 pixels high at 96 dpi and grows with the screen: at 120 dpi, 19 * 120 / 96 =
    // 23.75, rounded to 24. Without a screen 96 is taken.
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    setFixedHeight(int(std::lround(19 * dpi / 96.0)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    lbKonto = column(this, row, "lbKonto", {}, 0, false);
    lbAllkonto = column(this, row, "lbAllkonto", {}, 1, false);
    lbValKood = column(this, row, "lbValKood", {}, 2, false);
    lbDSum = column(this, row, "lbDSum", {}, 3, true);
    lbKSum = column(this, row, "lbKSum", {}, 4, true);
    lbProjekt = column(this, row, "lbProjekt", {}, 5, true);
    lbLeping = column(this, row, "lbLeping", {}, 6, true);
    cbOnAllikas = new QCheckBox(_("On allikasumma"), this);
    cbOnAllikas->setObjectName(QStringLiteral("cbOnAllikas"));
    row->addWidget(cbOnAllikas);
    row->addStretch();
}

void TfrAjatamiseSumma::Show(posting::clKandeSumma& r) {
    lbKonto->setText(r.KONTO_NR);
    lbDSum->setText(amountText(r.D_SUM_VAL));
    lbKSum->setText(amountText(r.K_SUM_VAL));
    lbValKood->setText(r.VAL_KOOD);
    // The mark is copied into the box only here. What the user changes later is read back through
    // IsSourceMarked, not from r.SourceMark.
    cbOnAllikas->setChecked(r.SourceMark);
    lbAllkonto->setText(idText(r.ALLKONTO_NR));
    lbProjekt->setText(idText(r.PROJEKT_ID));
    lbLeping->setText(idText(r.LEPING_ID));
    // Linked last, when the box already holds the row's mark, so that a question through the
    // interface meets a filled line.
    r.ShowInFrame(this);
}

bool TfrAjatamiseSumma::IsSourceMarked() const {
    return cbOnAllikas->isChecked();
}

// The base window supplies the dates and the buttons; this one puts its own rows between them and
// then fills the scroll box. The list is kept by reference, so it must outlive the window.
TfmAjatamiseParameetrid::TfmAjatamiseParameetrid(QWidget* owner, posting::vKandeSummad& list,
                                                 bool everyDayAllowed)
    : TfmBaasKuupVahe(owner)
    , m_list(list) {
    setObjectName(QStringLiteral("fmAjatamiseParameetrid"));
    setWindowTitle(_("Ajatamiskannete moodustamine"));
    // The base's controls are reached by object name. If a name is not found, the base's caption
    // simply stays.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("BitBtn1")))
        ok->setText(_("&OK"));
    ShowCancel(true);
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label2")))
        l->setText(_("Lõpu kuupäev:"));

    // The cast is unchecked: the base's layout must be a grid with its buttons at row 2, column 0.
    auto* grid = static_cast<QGridLayout*>(layout());
    // The base's buttons go below the rows added here.
    QLayoutItem* buttons = grid->itemAtPosition(2, 0);
    // removeItem only detaches the item and does not delete it. Until it is added again at row 6
    // the grid does not own it, and row 2 is free for the heads.
    grid->removeItem(buttons);

    auto* heads = new QHBoxLayout;
    column(this, heads, "lbKonto", _("Konto"), 0, false);
    column(this, heads, "lbAllkonto", _("Allkonto"), 1, false);
    column(this, heads, "lbValKood", _("Val"), 2, false);
    column(this, heads, "lbDSum", _("Deebet"), 3, true);
    column(this, heads, "lbKSum", _("Kreedit"), 4, true);
    column(this, heads, "lbProjekt", _("Projekt"), 5, true);
    column(this, heads, "lbLeping", _("Leping"), 6, true);
    heads->addStretch();
    grid->addLayout(heads, 2, 0, 1, 2);

    sbSummad = new QScrollArea(this);
    sbSummad->setObjectName(QStringLiteral("sbSummad"));
    sbSummad->setMinimumSize(640, 120);
    grid->addWidget(sbSummad, 3, 0, 1, 2);

    GroupBox1 = new QGroupBox(_("Ajatamise algoritm"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* rules = new QVBoxLayout(GroupBox1);
    // The buttons share GroupBox1 as parent, which makes them exclusive. None is checked here, so
    // GetAlgorithm answers 0 until the user picks one.
    const auto radio = [&](const char* name, const QString& text) {
        auto* b = new QRadioButton(text, GroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        rules->addWidget(b);
        return b;
    };
    RadioButton1 = radio("RadioButton1", _("&Samal päeval igas ajatamisperioodi kuus"));
    RadioButton2 = radio("RadioButton2", _("Iga kalendrikuu &varasemal võimalikul päeval"));
    RadioButton3 = radio("RadioButton3", _("Iga kalendrikuu &hilisemal võimalikult päeval"));
    RadioButton4 = radio("RadioButton4", _("&Iga päeva kohta kanne (NB! 365 kannet aastas!)"));
    // When the daily rule is not allowed, it stays visible but cannot be picked, so GetAlgorithm
    // will not give 4 through a click.
    RadioButton4->setEnabled(everyDayAllowed);
    grid->addWidget(GroupBox1, 4, 0);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setEnabled(false);
    Memo1->setBackgroundRole(QPalette::Button);
    Memo1->setPlainText(QStringList{QStringLiteral("Veendu, et aluseks võetud kandel on "),
                                    QStringLiteral("olemas ja õiged kõik vajalikud andmed:"), QString(),
                                    QStringLiteral("- Kontod"), QStringLiteral("- Allkontod"),
                                    QStringLiteral("- Projektid"), QStringLiteral("- Lepingud")}
                            .join(u'\n'));
    grid->addWidget(Memo1, 4, 1);

    cbKopeeriManused = new QCheckBox(_("Kopeeri manused"), this);
    cbKopeeriManused->setObjectName(QStringLiteral("cbKopeeriManused"));
    grid->addWidget(cbKopeeriManused, 5, 0, 1, 2);
    // Gives the detached buttons back to the grid, below the last row added.
    grid->addItem(buttons, 6, 0, 1, 2);

    // Comes last because it needs sbSummad to exist.
    ShowInScrollBox();
}

void TfmAjatamiseParameetrid::ShowInScrollBox() {
    auto* inner = new QWidget;
    int top = 0;
    int height = 0;
    for (int i = 0; i < m_list.Count(); ++i) {
        auto* frame = new TfrAjatamiseSumma(inner);
        frame->setObjectName(QStringLiteral("frAjatamiseSumma") + QString::asprintf("%i", i));
        frame->move(0, top);
        frame->Show(*m_list.Get(i));
        height = frame->height();
        frame->resize(620, height);
        top += height;
    }
    // Leaves one spare line of room at the bottom: three lines of 19 pixels give 57 + 19 = 76. An
    // empty list gives height 0.
    inner->setFixedSize(620, top + height);
    // The scroll area takes ownership of inner here, and the lines go with it as its children.
    sbSummad->setWidget(inner);
    // One scroll step moves by one line; 19 stands in when the list is empty and no height was
    // measured.
    sbSummad->verticalScrollBar()->setSingleStep(height > 0 ? height : 19);
}

int TfmAjatamiseParameetrid::GetAlgorithm() const {
    if (RadioButton1->isChecked())
        return 1;
    if (RadioButton2->isChecked())
        return 2;
    if (RadioButton3->isChecked())
        return 3;
    if (RadioButton4->isChecked())
        return 4;
    return 0;
}

bool TfmAjatamiseParameetrid::KopeeriManused() const {
    return cbKopeeriManused->isChecked();
}

// Collects the messages of all checks instead of stopping at the first. The answer depends on the
// whole list, so a message already in errors at the call also makes it false.
bool TfmAjatamiseParameetrid::CheckValues(QStringList& errors) {
    using zq::ui::CheckVariableEdit;
    using zq::ui::TVariableKind;
    // The two checks below are joined with & and not &&, so both run and an unreadable start date
    // does not hide the message about the end date.
    const auto* start = findChild<QLineEdit*>(QStringLiteral("edAlgusKuupaev"));
    const auto* end = findChild<QLineEdit*>(QStringLiteral("edLopuKuupaev"));
    // Only dates that read are compared.
    const bool datesRead = CheckVariableEdit(start, TVariableKind::Date, true, _("alguskuupäev"), errors) &
                           CheckVariableEdit(end, TVariableKind::Date, true, _("lõpukuupäev"), errors);
    if (datesRead && GetLopuKuupaev() < GetAlgusKuupaev())
        errors << _("Lõpukuupäev peab olema alguskuupäevast hilisem");
    // The source marks must split the rows: result 1 is reported as no row marked, 2 as all rows
    // marked, and other results pass.
    switch (m_list.CheckSourceMarks()) {
    case 1:
        errors << _("Vähemalt üks summa peab olema märgitud allikasummaks");
        break;
    case 2:
        errors << _("Kõik summad ei tohi olla märgitud allikasummadeks");
        break;
    default:
        break;
    }
    if (GetAlgorithm() == 0)
        errors << _("Ajatamise algoritm määramata");
    return errors.isEmpty();
}

} // namespace zq::finance
