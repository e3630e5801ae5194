/*
 * Lists the items chosen by the new-stocktaking dialog's conditions and makes the act from those
 * conditions. A search goes through BuildSelectSQL, which also fills m_params, then
 * BindSearchParams, and RunQuery dresses the columns afterwards. The conditions are read from the
 * source dialog each time and not copied, so that dialog must outlive this one; accepting here
 * accepts it too.
 */
#include "warehouse/stocktaking_ui/fmartinvvalik.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stocktaking_ui/fmuusinventuur.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::stocktaking {

TfmArtInvValik::TfmArtInvValik(TInvAknadServices& services, TfmUusInventuur& source, QWidget* owner)
    : TfmListTransBaas(services.window, owner, nullptr, false, 0)
    , m_services(services)
    , m_source(source) {
    setObjectName(QStringLiteral("fmArtInvValik"));
    setWindowTitle(_("Artiklite valik inventuuriks"));
    zq::db::Transaction& tr = services.dmZQMainData.trBaasAndmed();
    // The list needs a data set before the first search, so it starts with a statement that can
    // return no rows.
    m_query =
        std::make_unique<zq::db::QueryDataSet>(tr, QStringLiteral("select ART_ID from ARTIKKEL where 1=0"));
    m_query->setObjectName(QStringLiteral("quArtInvValik"));
    m_query->setReadOnly(true);
    DataSource1->setDataSet(m_query.get());
    SetTransaction(&tr);
    buildSearchPanel();
    btOk->setText(_("Tee inventuuriakt"));
    btCancel->setText(_("Sulge"));
    // The list is only for choosing, so the base window's editing buttons are put out of use. A
    // button may be null, hence the test.
    for (QPushButton* b : {btLias, btMuuda, btKustuta, btPuhasta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

TfmArtInvValik::~TfmArtInvValik() {
    // The data source belongs to the base class and outlives m_query, which is destroyed right
    // after this body, so it must let go of the query first.
    DataSource1->setDataSet(nullptr);
}

void TfmArtInvValik::buildSearchPanel() {
    auto* row = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    const InvValikuTingimused& t = m_source.Tingimused();
    const auto info = [&](int r, const QString& caption, const QString& text, const char* name) {
        grid->addWidget(new QLabel(caption, fields), r, 0);
        auto* value = new QLabel(text, fields);
        value->setObjectName(QLatin1String(name));
        grid->addWidget(value, r, 1, 1, 3);
        return value;
    };
    lbLadu = info(0, _("Ladu:"), t.omaLaduNimi, "lbLadu");
    lbKuupaev =
        info(1, _("Arvestuskuup:"), t.arvKuup.toString(getFormatSettings().shortDateFormat), "lbKuupaev");
    lbNimi = info(2, _("Inventuuri nimi:"), t.invNimi, "lbNimi");
    lbAlgtingimused = info(3, _("Algtingimused:"), invAlgtingimusedText(t), "lbAlgtingimused");
    const auto edit = [&](int column, const QString& caption, const char* name) {
        auto* label = new QLabel(caption, fields);
        auto* e = new QLineEdit(fields);
        e->setObjectName(QLatin1String(name));
        label->setBuddy(e);
        // Each search field takes two grid columns: field 0 uses columns 0 and 1, field 1 uses 2
        // and 3. The information values above span columns 1 to 3 to match that width.
        grid->addWidget(label, 4, column * 2);
        grid->addWidget(e, 4, column * 2 + 1);
        connect(e, &QLineEdit::textChanged, this, [this, e] { MarkSearchChanged(e); });
        return e;
    };
    edArtKood = edit(0, _("Artikli kood:"), "edArtKood");
    edArtNimi = edit(1, _("Art.nimi:"), "edArtNimi");
    if (row)
        row->insertWidget(0, fields, 1);
}

// Leaves the bound values in m_params, so it has to run before BindSearchParams for the same
// search.
void TfmArtInvValik::BuildSelectSQL(QStringList& lines) {
    lines << invValikuListiSql(m_source.Tingimused(), edArtKood->text(), edArtNimi->text(),
                               m_services.dmZQMainData.GetDbCollate(m_services.dmZQMainData.GetFirmaBaas()),
                               m_params);
}

// Old parameters are cleared first, because the name parameter is in the statement only when a
// name was typed.
void TfmArtInvValik::BindSearchParams(zq::db::QueryDataSet& query) {
    query.clearParams();
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// The fields are dressed after the base has run the query, since they depend on its result; when
// the query did not open, there is nothing to dress.
void TfmArtInvValik::RunQuery(bool reraise) {
    TfmListTransBaas::RunQuery(reraise);
    if (!m_query->isActive())
        return;
    const struct {
        const char* field;
        const char* label;
    } labels[] = {{"ART_ID", "ArtKood"},
                  {"NIMI", "ArtikliNimi"},
                  {"ON_AKTIIVNE", "Aktiivne"},
                  {"JOON_KOOD", "JoonKood"}};
    for (const auto& l : labels)
        if (zq::db::Field* f = m_query->findField(QLatin1String(l.field)))
            f->setDisplayLabel(QLatin1String(l.label));
    // The stored number is shown as a word: 1 gives "jah", another number "ei", and NULL an empty
    // cell.
    if (zq::db::Field* f = m_query->findField(QStringLiteral("ON_AKTIIVNE")))
        f->onGetText = [](zq::db::Field& field, QString& text, bool) {
            text = field.isNull() ? QString() : field.asInteger() == 1 ? _("jah") : _("ei");
        };
    for (const char* hidden : {"ART_G_ID", "LADUSTATUD"})
        if (zq::db::Field* f = m_query->findField(QLatin1String(hidden)))
            f->setVisible(false);
}

// Both the check and the new act use the source dialog's conditions. The code and name typed in
// this window narrow only what is listed, so the act also gets the items that a search has
// filtered out of view.
void TfmArtInvValik::AcceptChoice() {
    const InvValikuTingimused& t = m_source.Tingimused();
    QString numbrid;
    int arv = 0;
    {
        TMyHourGlass cursor;
        arv = invKinnitamataDokumendid(m_services.dmZQMainData.trBaasAndmed(), t, numbrid);
    }
    if (arv > 0) {
        getUserDialogs().ShowMessage(MessageKind::Warning, invKinnitamataDokumendidText(arv, numbrid),
                                     windowTitle());
        return;
    }
    // This is tested before anything is closed, so after the error the user still has both windows
    // and the conditions.
    if (!m_services.host)
        throw EZQError(_("Inventuuriakti akent selles programmis ei ole: akti ei saa teha"));
    // The windows close only after the act exists; if making it throws, UusAktId keeps its value
    // and both stay open.
    UusAktId = m_services.host->TeeUusAkt(t);
    // The source dialog is hidden first, so that it does not show again between the closing of
    // this window and its own accept.
    m_source.hide();
    done(QDialog::Accepted);
    m_source.accept();
}

void TfmArtInvValik::CancelChoice() {
    done(QDialog::Rejected);
}

} // namespace zq::stocktaking
