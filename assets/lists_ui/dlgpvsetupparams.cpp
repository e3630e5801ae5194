/*
 * Shows and edits the settings of the fixed-assets module. The constructor builds the form and
 * fills it through LoePvSeaded; the two edit buttons pick a date or a transaction type, and
 * btOkClick collects the texts, asks about gaps and saves through SalvestaPvSeaded. Read-only mode
 * is kept up in several places: the edits, the OK button, and the checks in the handlers.
 */
#include "assets/lists_ui/dlgpvsetupparams.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvseaded.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::assets {

namespace {
// Becomes the tag of the type edit, which pickTehLiik reads back as the lookup kind.
constexpr int kTehLiigiLiik = 56;
constexpr int kUmberhindlus = 2;
} // namespace

TdlgPvSetupParams::TdlgPvSetupParams(QWidget* owner, bool readOnly, TdmPohiVarad& pohiVarad,
                                     zq::ui::KindLookup* broker, std::function<bool(QLineEdit&)> pickDate)
    : QDialog(owner)
    , m_pohiVarad(pohiVarad)
    , m_broker(broker)
    , m_pickDate(std::move(pickDate)) {
    setObjectName(QStringLiteral("dlgPvSetupParams"));
    setWindowTitle(_("Põhivaramooduli seadistused"));
    // Closing must not delete the dialog; its lifetime stays with the code that created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    edPV_MOODUL_KASUTUSEL_ALATES = new zq::db::TEditBtn(this);
    edPV_MOODUL_KASUTUSEL_ALATES->setObjectName(QStringLiteral("edPV_MOODUL_KASUTUSEL_ALATES"));
    edPV_YH_DEFAULT_TEH_LIIK = new zq::db::TEditBtn(this);
    edPV_YH_DEFAULT_TEH_LIIK->setObjectName(QStringLiteral("edPV_YH_DEFAULT_TEH_LIIK"));
    edPV_AMORDI_PER = new QLineEdit(this);
    edPV_AMORDI_PER->setObjectName(QStringLiteral("edPV_AMORDI_PER"));
    edPV_AMORDI_PER->setReadOnly(true);
    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto* form = new QFormLayout(this);
    form->addRow(_("Mooduli kasutuselevõtu kuupäev:"), edPV_MOODUL_KASUTUSEL_ALATES);
    form->addRow(_("Pv ümberhindamise vaikimisi tehinguliik:"), edPV_YH_DEFAULT_TEH_LIIK);
    form->addRow(_("Põhivara amordi arvestamise periood:"), edPV_AMORDI_PER);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    form->addRow(buttons);

    const TPvSeaded s = LoePvSeaded(m_pohiVarad);
    edPV_YH_DEFAULT_TEH_LIIK->setText(s.yhDefaultTehLiik);
    // With no start date the edit stays empty, which btOkClick turns back into an invalid date.
    if (s.mooduliAlgus.isValid())
        edPV_MOODUL_KASUTUSEL_ALATES->setText(s.mooduliAlgus.toString(QStringLiteral("dd.MM.yyyy")));
    edPV_AMORDI_PER->setText(pvAmordiPerTekst(s.amordiPer));
    if (readOnly) {
        for (QLineEdit* e : {static_cast<QLineEdit*>(edPV_MOODUL_KASUTUSEL_ALATES),
                             static_cast<QLineEdit*>(edPV_YH_DEFAULT_TEH_LIIK)}) {
            e->setReadOnly(true);
            e->setBackgroundRole(QPalette::Button);
            e->setAutoFillBackground(true);
        }
        btOk->setEnabled(false);
    } else {
        // Set only when editing is allowed; pickTehLiik returns before reading the tag of a
        // read-only edit.
        edPV_YH_DEFAULT_TEH_LIIK->setProperty("tag", kTehLiigiLiik);
    }
    // The edit button can be clicked on a read-only edit too, so the state is checked at the
    // click, along with whether a pick function was given at all.
    zq::ui::connectGuarded(edPV_MOODUL_KASUTUSEL_ALATES, &zq::db::TEditBtn::btnClick, this, [this] {
        if (m_pickDate && !edPV_MOODUL_KASUTUSEL_ALATES->isReadOnly() &&
            edPV_MOODUL_KASUTUSEL_ALATES->isEnabled())
            m_pickDate(*edPV_MOODUL_KASUTUSEL_ALATES);
    });
    zq::ui::connectGuarded(edPV_YH_DEFAULT_TEH_LIIK, &zq::db::TEditBtn::btnClick, this,
                           [this] { pickTehLiik(); });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgPvSetupParams::~TdlgPvSetupParams() = default;

void TdlgPvSetupParams::pickTehLiik() {
    if (!m_broker || edPV_YH_DEFAULT_TEH_LIIK->isReadOnly())
        return;
    zq::ui::LookupRequest request;
    request.kind = edPV_YH_DEFAULT_TEH_LIIK->property("tag").toInt();
    request.searchText = edPV_YH_DEFAULT_TEH_LIIK->text();
    request.contextId = kUmberhindlus;
    // The lookup is handed the asset module's own transaction instead of having to choose one.
    request.transaction = &m_pohiVarad.trPohiVarad();
    const QString code = m_broker->LookupByKind(request);
    // An empty code means nothing was chosen, so the present type and its tooltip stay.
    if (code.isEmpty())
        return;
    edPV_YH_DEFAULT_TEH_LIIK->setText(code);
    // The name is not set here beforehand; it is what the lookup has put into the request during
    // the call.
    edPV_YH_DEFAULT_TEH_LIIK->setToolTip(request.name);
}

void TdlgPvSetupParams::btOkClick() {
    // The method is public and can be called without a click, so a disabled button has to stop
    // saving here as well.
    if (!btOk->isEnabled())
        return;
    // The depreciation period keeps its default of -1, which is harmless because saving does not
    // use that field.
    TPvSeaded s;
    // Empty text leaves the date invalid, meaning no start date. Other text is normalised before
    // parsing, as in the report dialogs.
    if (const QString text = edPV_MOODUL_KASUTUSEL_ALATES->text().trimmed(); !text.isEmpty())
        s.mooduliAlgus = zq::util::ParseDateText(m_pohiVarad.mainData().NormalizeDateText(text));
    s.yhDefaultTehLiik = edPV_YH_DEFAULT_TEH_LIIK->text().trimmed();
    if (pvSeadedPuudulikud(s)) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::OkCancel;
        q.caption = _("Hoiatus");
        q.text = _("Osad parameetrid on väärtustamata, kas ikka soovite jätkata?");
        // Cancel is the default answer, so a hasty Enter does not store incomplete settings; any
        // answer but Ok returns to the open dialog with the entries kept.
        q.defaultAnswer = zq::util::DialogAnswer::Cancel;
        if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
            return;
    }
    // Saving comes before accept, so an exception from it leaves the dialog open with what was
    // typed.
    SalvestaPvSeaded(m_pohiVarad, s);
    accept();
}

} // namespace zq::assets
