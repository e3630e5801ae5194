/*
 * Builds the parameter dialog in code, fills it with the values remembered in the ini file, and on
 * OK turns the edits into the public fields the caller reads. Control runs from btOkClick to
 * CheckParams, then to saving and accept, so nothing is saved or accepted unless the check passes.
 * Mode 1 differs by its title, its ini section and a visible partner filter.
 */
#include "warehouse/reports_ui/fmintrastataruparams.h"

#include "core/db/field.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

TfmIntrastatAruParams::TfmIntrastatAruParams(QWidget* owner, int mode, zq::maindata::TdmMainData* dm,
                                             std::function<QString()> iniFileName,
                                             TIntrastatAruParamsHost* host)
    : QDialog(owner)
    , PartnerMode(mode == 1)
    , m_iniFileName(std::move(iniFileName))
    , m_host(host) {
    setObjectName(QStringLiteral("fmIntrastatAruParams"));
    ParamSetName = PartnerMode ? QStringLiteral("LAHETAM_SAABUM_ARU") : QStringLiteral("INTRASTAT_ARU");
    setWindowTitle(PartnerMode ? _("Kauba lähetamised / saabumised") : _("Intrastat aruande parameetrid"));
    auto* form = new QFormLayout;
    edPerAlgus = zq::ui::makeCalendarDateEdit(*this, QStringLiteral("edPerAlgus"));
    edPerLopp = zq::ui::makeCalendarDateEdit(*this, QStringLiteral("edPerLopp"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(edPerAlgus);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(edPerLopp);
    form->addRow(_("Periood:"), dates);
    rgrSuund = new QGroupBox(_("Suund"), this);
    rgrSuund->setObjectName(QStringLiteral("rgrSuund"));
    auto* sl = new QVBoxLayout(rgrSuund);
    const QString names[] = {_("Lähetamine + Saabumine"), _("Lähetamine"), _("Saabumine")};
    // The button's index is the value that CheckParams stores in Suund: 0 for both directions, 1
    // for "Lähetamine", 2 for "Saabumine".
    for (int i = 0; i < 3; ++i) {
        m_suund[i] = new QRadioButton(names[i], rgrSuund);
        m_suund[i]->setObjectName(QStringLiteral("rbSuund%1").arg(i));
        sl->addWidget(m_suund[i]);
    }
    m_suund[0]->setChecked(true);
    form->addRow(rgrSuund);
    cbTehLiikMaaratud = new QCheckBox(_("Intrastat tehinguliik määratud"), this);
    cbTehLiikMaaratud->setObjectName(QStringLiteral("cbTehLiikMaaratud"));
    form->addRow(cbTehLiikMaaratud);
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    // Today's base currency serves both to fill the list and as the default when no currency has
    // been remembered.
    const QString base = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    zq::ui::fillPresentationCurrencies(*cbEsitusValuuta, dm, base);
    form->addRow(_("Esitusvaluuta:"), cbEsitusValuuta);
    panPartnerFilt = new QWidget(this);
    panPartnerFilt->setObjectName(QStringLiteral("panPartnerFilt"));
    auto* pl = new QFormLayout(panPartnerFilt);
    pl->setContentsMargins(0, 0, 0, 0);
    edPartner = new zq::db::TEditBtn(panPartnerFilt);
    edPartner->setObjectName(QStringLiteral("edPartner"));
    pl->addRow(_("Partner:"), edPartner);
    form->addRow(panPartnerFilt);
    // The panel is created in both modes and merely hidden in mode 0, so edPartner is never null.
    panPartnerFilt->setVisible(PartnerMode);
    zq::ui::connectGuarded(edPartner, &zq::db::TEditBtn::btnClick, this,
                           &TfmIntrastatAruParams::edPartnerBtnClick);
    // The tooltip holds the picked partner's name, which no longer fits once the user types
    // another id. textEdited is not emitted by setText, so the picker's own change does not
    // trigger this.
    connect(edPartner, &QLineEdit::textEdited, this, [this] { edPartner->setToolTip(QString()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(zq::ui::makeOkCancelButtons(*this, [this] { btOkClick(); }));

    m_saveList = std::make_unique<zq::ui::TSaveCompList>(m_iniFileName);
    m_saveList->AddComponent(edPerAlgus, QStringLiteral("KUUP_ALATES"), QString());
    m_saveList->AddComponent(edPerLopp, QStringLiteral("KUUP_KUNI"), QString());
    m_saveList->AddComponent(rgrSuund, QStringLiteral("SUUND"), QString());
    m_saveList->AddComponent(cbTehLiikMaaratud, QStringLiteral("ISTAT_TEH_LIIK_OK"), QString());
    // The currency is kept as its code, not as the combo's row.
    m_saveList->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), base);
    // Registered only in partner mode, so the section of mode 0 neither reads nor writes a
    // partner.
    if (PartnerMode)
        m_saveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    // Holds the default for the case where no ini file is available and LoadFromIni is skipped.
    m_esitusVal = base;
    // The function object is tested first because calling an empty std::function throws; an empty
    // file name means there is nowhere to load from.
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->LoadFromIni(ParamSetName);
    // A remembered code that is not in the list gives -1, and the combo then keeps the selection
    // it already has.
    if (const int i = cbEsitusValuuta->findData(m_esitusVal.trimmed()); i >= 0)
        cbEsitusValuuta->setCurrentIndex(i);
}

TfmIntrastatAruParams::~TfmIntrastatAruParams() = default;

QDate TfmIntrastatAruParams::readDate(QLineEdit* edit) {
    return zq::ui::readParamDate(*edit, dateNormalizing(m_host), zq::ui::TDateEcho::Rewrite);
}

// Both dates are cleared first, so an error leaves no value of an earlier check behind. If the
// second date raises, PerAlgus already has its new value and PerLopp is null.
bool TfmIntrastatAruParams::CheckParams() {
    PerAlgus = PerLopp = QDate();
    PerAlgus = readDate(edPerAlgus);
    PerLopp = readDate(edPerLopp);
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (m_suund[i]->isChecked())
            index = i;
    if (index < 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, _("Määrake suund"), QString());
        return false;
    }
    Suund = index;
    TehLiikMaaratud = cbTehLiikMaaratud->isChecked();
    // 0 means no partner was given, either because the field is empty or because the dialog runs
    // in mode 0. " 12 " is trimmed and gives 12; "12a" or a number too large for int fails the
    // conversion and raises the error.
    PartnerId = 0;
    if (PartnerMode) {
        const QString text = edPartner->text().trimmed();
        if (!text.isEmpty()) {
            bool ok = false;
            PartnerId = text.toInt(&ok);
            if (!ok)
                throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text) + _("ei ole korrektne täisarv"));
        }
    }
    return true;
}

// Returns the item's data, the same currency code that the constructor searches with findData, not
// the displayed text.
QString TfmIntrastatAruParams::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

// An exception from CheckParams leaves before saving and accept, so the dialog stays open and the
// ini file unchanged.
void TfmIntrastatAruParams::btOkClick() {
    if (!CheckParams())
        return;
    // The save list is bound to m_esitusVal and not to the combo, so the chosen code must be
    // copied there before SaveToIni.
    m_esitusVal = GetEsitusValuuta();
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->SaveToIni(ParamSetName);
    accept();
}

void TfmIntrastatAruParams::edPartnerBtnClick() {
    if (!m_host)
        return;
    // The typed text is passed to the picker, and an empty result leaves the edit and its tooltip
    // as they were. Only the id goes into the edit, since CheckParams parses it as a whole number.
    if (const auto chosen = m_host->PickPartner(edPartner->text().trimmed())) {
        edPartner->setText(QString::number(chosen->first));
        edPartner->setToolTip(chosen->second);
    }
}

} // namespace zq::warehouse
