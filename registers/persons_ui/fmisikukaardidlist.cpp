/*
 * Shows person cards as a searchable pick list and hands the chosen rows back through public
 * Result fields. The filter widgets are gathered into a search record, the card module turns that
 * record into a statement and parameters, and the query dataset owned by the form feeds the grid
 * through DataSource1. SetResult later reads the current row and the selection out of that
 * dataset. One payroll flag governs both the visibility of three filters and their use in the
 * search. The installer at the end wraps the dialog in a callback, so that a lookup fills in the
 * text, searches and shows the list in one go.
 */
#include "registers/persons_ui/fmisikukaardidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using zq::util::_;

namespace zq::persons {

// The selection query runs on the caller's transaction when one is given, otherwise on the card
// module's own. The caller's transaction must therefore stay alive as long as the list.
TfmIsikuKaardidList::TfmIsikuKaardidList(zq::ui::TWindowServices& services, QWidget* owner,
                                         TdmIsikuKaardid& isikuKaardid, int mode, bool browse,
                                         zq::db::Transaction* transaction, bool palgaProgramm,
                                         TUusIsikuKaart* uusKaart)
    : TfmListTransBaas(services, owner, transaction, browse, mode)
    , m_palk(palgaProgramm)
    , m_isikuKaardid(isikuKaardid)
    , m_uusKaart(uusKaart)
    , m_quValik(isikuKaardid.LooIsikuValik(transaction ? *transaction : isikuKaardid.trIsikuKaardid())) {
    setObjectName(QStringLiteral("fmIsikuKaardidList"));
    setWindowTitle(_("Isikukaardid"));
    edNr = addEdit(QStringLiteral("edNr"), _("ID:"));
    edNimi = addEdit(QStringLiteral("edNimi"), _("Nimi:"));
    cbAinultKehtivad = addCheck(QStringLiteral("cbAinultKehtivad"), _("Näita ainult kehtivad"));
    cbAinultKehtivad->setToolTip(_("Ainult kehtivad kaardid / Ka kustutatud jms"));
    cbAinultKehtivad->setChecked(true);
    cbNaitaTooltLahkunud = addCheck(QStringLiteral("cbNaitaTooltLahkunud"), _("Näita töölt lahkunuid"));
    cbNaitaTooltLahkunud->setChecked(true);
    cbPalgaPakettPuudub = addCheck(QStringLiteral("cbPalgaPakettPuudub"), _("Palgapakett määramata"));
    cbTooGraafikPuudub = addCheck(QStringLiteral("cbTooGraafikPuudub"), _("Töögraafiku liik määramata"));
    edIsikuKlassFilt = addEdit(QStringLiteral("edIsikuKlassFilt"), _("Klassif:"));
    // A typed text is no longer the picked class.
    connect(edIsikuKlassFilt, &QLineEdit::textEdited, edIsikuKlassFilt,
            [this] { edIsikuKlassFilt->setToolTip({}); });
    // BuildSelectSQL skips these filters under the same flag, so a tick brought back by the saved
    // settings cannot narrow the list unseen.
    if (!m_palk) {
        for (QWidget* w :
             {static_cast<QWidget*>(cbPalgaPakettPuudub), static_cast<QWidget*>(cbTooGraafikPuudub),
              static_cast<QWidget*>(edIsikuKlassFilt)}) {
            w->hide();
            w->setEnabled(false);
        }
        // The caption has no member of its own; it is found through the buddy that addEdit gave
        // it.
        for (QLabel* l : Panel1->findChildren<QLabel*>())
            if (l->buddy() == edIsikuKlassFilt)
                l->hide();
    }
    btOk->setText(_("&Ava"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DataSource1->setDataSet(m_quValik.get());
}

// DataSource1 belongs to the base and outlives m_quValik, which is destroyed right after this
// body. Detaching first keeps the grid from holding a dead dataset.
TfmIsikuKaardidList::~TfmIsikuKaardidList() {
    DataSource1->setDataSet(nullptr);
}

// Places a caption and its edit just before the item that precedes the search button, so the order
// of calls is the order on the panel. With btOtsi at index 3 the pair goes to 2 and 3 and the
// button moves to 5; the next pair then starts at 4.
QLineEdit* TfmIsikuKaardidList::addEdit(const QString& name, const QString& label) {
    auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* caption = new QLabel(label, Panel1);
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(name);
    caption->setBuddy(edit);
    const int at = layout ? std::max(0, layout->indexOf(btOtsi) - 1) : 0;
    if (layout) {
        layout->insertWidget(at, caption);
        layout->insertWidget(at + 1, edit);
    }
    // textChanged also fires for text set by code, so OtsiTekstiga marks the search as changed
    // too. The tooltip of the class filter uses textEdited, which reacts to typing alone.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkSearchChanged(edit); });
    return edit;
}

QCheckBox* TfmIsikuKaardidList::addCheck(const QString& name, const QString& caption) {
    auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* box = new QCheckBox(caption, Panel1);
    box->setObjectName(name);
    if (layout)
        layout->insertWidget(std::max(0, layout->indexOf(btOtsi) - 1), box);
    connect(box, &QCheckBox::toggled, this, [this, box] { MarkSearchChanged(box); });
    return box;
}

// The button caption changes even for a blank text, but the filters are then left as they were.
// Call this before DoSearch, because BuildSelectSQL reads the widgets.
void TfmIsikuKaardidList::OtsiTekstiga(const QString& text, bool koodina) {
    btOk->setText(_("&OK"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    cbAinultKehtivad->setChecked(true);
    cbNaitaTooltLahkunud->setChecked(true);
    cbPalgaPakettPuudub->setChecked(false);
    cbTooGraafikPuudub->setChecked(false);
    // The text cannot be empty here; all_of would call an empty text a number. "1205" is searched
    // as an ID, "1205a" as a name unless koodina forces the ID. The other edit is cleared, so just
    // one of the two criteria applies.
    const bool numbrid = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (numbrid || koodina) {
        edNr->setText(t);
        edNimi->clear();
    } else {
        edNr->clear();
        edNimi->setText(t);
    }
}

void TfmIsikuKaardidList::BuildSelectSQL(QStringList& lines) {
    TIsikuValikuOtsing otsing;
    otsing.id = edNr->text();
    otsing.nimi = edNimi->text();
    otsing.ainultKehtivad = cbAinultKehtivad->isChecked();
    otsing.naitaLahkunuid = cbNaitaTooltLahkunud->isChecked();
    if (m_palk) {
        otsing.palgaPakettPuudub = cbPalgaPakettPuudub->isChecked();
        otsing.tooGraafikPuudub = cbTooGraafikPuudub->isChecked();
        otsing.klass = edIsikuKlassFilt->text();
    }
    QVariantMap params;
    const QString statement = m_isikuKaardid.IsikuValikuSQL(otsing, params);
    // Old parameters go first, so a value from the previous search cannot linger when the new map
    // lacks its name.
    m_quValik->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_quValik->setParam(it.key(), it.value());
    lines << statement;
}

// Everything but ResultKeys describes the current row. The extra results are reset before the
// check for an empty list, so values of an earlier choice do not survive into it.
void TfmIsikuKaardidList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    ResultKeys.clear();
    ResultVersioon = 0;
    ResultToosuheAlates = {};
    ResultToosuhteLopp = {};
    ResultObjklKood.clear();
    ResultProjektId.clear();
    ResultLepingId.clear();
    ResultTlLopetLiikKood.clear();
    ResultTlLopetLiikNimi.clear();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    const auto nimi = [ds](int row) -> QString {
        return ds->rowValue(row, ds->fieldByName(QStringLiteral("EESNIMI"))).toString().trimmed() + u' ' +
               ds->rowValue(row, ds->fieldByName(QStringLiteral("PERENIMI"))).toString().trimmed();
    };
    ResultKey = ds->value(QStringLiteral("I_K_ID")).toString().trimmed();
    ResultName = nimi(ds->currentRow());
    ResultVersioon = ds->value(QStringLiteral("VERSIOON")).toInt();
    ResultToosuheAlates = ds->value(QStringLiteral("TOOSUHE_ALATES")).toDate();
    ResultToosuhteLopp = ds->value(QStringLiteral("TOOSUHTE_LOPP")).toDate();
    ResultObjklKood = ds->value(QStringLiteral("OBJKL_KOOD")).toString().trimmed();
    ResultProjektId = ds->value(QStringLiteral("PROJEKT_ID")).toString().trimmed();
    ResultLepingId = ds->value(QStringLiteral("LEPING_ID")).toString().trimmed();
    const QString lopetLiik = ds->value(QStringLiteral("TL_LOPET_LIIK_KOOD")).toString().trimmed();
    // The termination kind belongs to an ended employment only.
    if (ResultToosuhteLopp.isValid() && !lopetLiik.isEmpty()) {
        ResultTlLopetLiikKood = lopetLiik;
        // The name comes from the module's shared list of termination kinds, and locate moves that
        // list's cursor. A code not found there is still returned, with an empty name.
        zq::db::QueryDataSet& liigid = m_isikuKaardid.quTLLopetamLiigidL();
        if (liigid.isActive() && liigid.locate(QStringLiteral("TL_LOPET_LIIK_KOOD"), lopetLiik))
            ResultTlLopetLiikNimi = liigid.value(QStringLiteral("TL_LOPET_LIIK_NIMI")).toString().trimmed();
    }
    QList<int> rows;
    if (QItemSelectionModel* sel = DBGrid1->selectionModel())
        for (const QModelIndex& index : sel->selectedRows())
            rows << index.row();
    // The selection model does not promise rows in grid order; sorting makes the keys follow the
    // list. Rows picked as 5 and then 2 are returned as 2, 5. Grid row numbers are used directly
    // as dataset rows, so the two must match.
    std::sort(rows.begin(), rows.end());
    const zq::db::Field& id = ds->fieldByName(QStringLiteral("I_K_ID"));
    for (int row : rows)
        ResultKeys << ds->rowValue(row, id).toString().trimmed();
    // ResultKeys holds ResultKey in every case: with no row selected it has that one entry.
    if (!ResultKeys.contains(ResultKey))
        ResultKeys.prepend(ResultKey);
}

void TfmIsikuKaardidList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // New cards are made in the card window; this list changes no row.
    if (btLias && !m_uusKaart) {
        btLias->hide();
        btLias->setEnabled(false);
    }
    // The base may not have made these buttons, hence the null checks.
    for (QPushButton* b : {btMuuda, btKustuta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

// Repeats the conditions under which the button is usable, since the method can be reached without
// a click. After the new card is started the list closes as rejected, so a waiting picker returns
// no key.
void TfmIsikuKaardidList::AddRecord() {
    if (!m_uusKaart || !btLias || !btLias->isEnabled())
        return;
    const QString eesnimi = edNimi->text().trimmed();
    m_uusKaart->UusKaart(eesnimi);
    reject();
}

void TfmIsikuKaardidList::ClearSearch() {
    // "Näita töölt lahkunuid" stays as the user left it.
    const bool lahkunud = cbNaitaTooltLahkunud->isChecked();
    TfmListTransBaas::ClearSearch();
    cbNaitaTooltLahkunud->setChecked(lahkunud);
    edIsikuKlassFilt->setToolTip({});
}

// The tick for valid cards is not registered, so no state of it is stored here; the constructor
// sets it.
void TfmIsikuKaardidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNr, QStringLiteral("ID"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(cbNaitaTooltLahkunud, QStringLiteral("NAITA_TOOLT_LAHKUNUID"), QStringLiteral("true"));
    AddSaveControl(cbPalgaPakettPuudub, QStringLiteral("PALGA_PAKETITA"), QString());
    AddSaveControl(cbTooGraafikPuudub, QStringLiteral("TOOGRAAF_LIIGITA"), QString());
}

QString TfmIsikuKaardidList::GetSaveSection() {
    return QStringLiteral("ISIKUKAARDI_OTSING");
}

namespace {

// The installer's "Lisa" as the list takes it.
class TUusKaartFunktsioon final : public TUusIsikuKaart {
public:
    explicit TUusKaartFunktsioon(const std::function<void(const QString&)>& uusKaart)
        : m_uusKaart(uusKaart) {}
    void UusKaart(const QString& eesnimi) override { m_uusKaart(eesnimi); }

private:
    // This is a reference and not a copy: the function must outlive the adapter. In the picker it
    // is the one captured by the callback.
    const std::function<void(const QString&)>& m_uusKaart;
};

} // namespace

// The services and the card module are captured by reference and must live as long as the broker
// can call the picker. The two functions are copied into it.
void installIsikuKaartPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                             TdmIsikuKaardid& isikuKaardid, std::function<int()> listMode,
                             std::function<void(const QString& eesnimi)> uusKaart) {
    broker.setPicker(
        QStringLiteral("PickIsikuKaart"),
        [&services, &isikuKaardid, listMode, uusKaart](zq::ui::LookupRequest& r, const QString&) -> QString {
            // Declared before the list so that it is destroyed after it. With an empty function
            // the adapter exists but is not passed on, so it is never called.
            TUusKaartFunktsioon lisa(uusKaart);
            TfmIsikuKaardidList list(services, nullptr, isikuKaardid, listMode ? listMode() : 0, false,
                                     r.transaction, true, uusKaart ? &lisa : nullptr);
            list.AfterConstruction();
            list.OtsiTekstiga(r.searchText, r.keyIsCode);
            list.DoSearch();
            // Cancelling and having no key give the same empty answer, and the request keeps its
            // old name and context text.
            if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
                return {};
            r.name = list.ResultName;
            if (r.contextText)
                r.contextText = QString::number(list.ResultVersioon);
            return list.ResultKey;
        });
}

} // namespace zq::persons
