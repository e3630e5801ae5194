/*
 * Lists fixed-asset groups by code and name, and edits one group in a form built from a table of
 * fields. The list turns its two search edits into the select and copies the chosen row into the
 * result members. The form it creates works on the list's own dataset and transaction, so both
 * windows share one current record. In the form, typed text and lookup results meet in that
 * record: a lookup first stores what is typed, then lets the broker work on the field.
 */
#include "registers/fmpohivaragrupid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TfmPohivaraGrupid::TfmPohivaraGrupid(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                     QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmPohivaraGrupid"));
    setWindowTitle(_("Põhivara grupid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    DataSource1->setDataSet(&dm.companyLists().quPohivaraGr());
}

// The search is rebuilt from the edits each time, so the select follows what they hold at that
// moment. The collation is that of the company database, where this table is read.
void TfmPohivaraGrupid::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("POHIVARA_GRUPP");
    search.codeField = QStringLiteral("PV_GR_KOOD");
    search.nameFields = QStringList{QStringLiteral("PV_GR_NIMI")};
    search.collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

// Both codes are trimmed, so padding from the database does not reach the caller, while the name
// is passed on as stored. Without a dataset the earlier results stay as they were.
void TfmPohivaraGrupid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->value(QStringLiteral("PV_GR_KOOD")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("PV_GR_NIMI")).toString();
    ResultApKood = ds->value(QStringLiteral("AP_KOOD")).toString().trimmed();
}

void TfmPohivaraGrupid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmPohivaraGrupid::GetEditFormClass() {
    // The function captures the list itself, so it must not be called after the list is gone.
    // Dataset, broker and transaction are fetched when the form is made, not when the function is
    // handed out. The cast gives null when the service is absent or of another type, and the form
    // then opens with its lookup buttons disabled.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPohivaraGrupp(
            owner, GetDataSet(), dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija), GetTransaction());
    };
}

// --- the group form ------------------------------------------------------------------

TfmPohivaraGrupp::TfmPohivaraGrupp(QWidget* owner, zq::db::DataSet* dataSet, zq::lookup::TdmOtsija* broker,
                                   zq::db::Transaction* trans)
    : TfmDataEditForm(owner, dataSet, false)
    , m_broker(broker)
    , m_trans(trans) {
    setObjectName(QStringLiteral("fmPohivaraGrupp"));
    setWindowTitle(_("Põhivara grupp"));
    auto* form = new QFormLayout(Panel1);
    // One line of the form: the dataset field, its caption, and whether it gets a lookup button.
    // The field name must match the dataset exactly, because it serves for the binding, the object
    // names and the keys of both hashes.
    struct Row {
        const char* field;
        QString caption;
        bool lookup;
    };
    const Row rows[] = {{"PV_GR_KOOD", _("Kood:"), false},
                        {"PV_GR_NIMI", _("Nimi:"), false},
                        {"AMORDI_KULUKONTO", _("Amordi kulukonto"), true},
                        {"YH_KULUKONTO", _("Ümberhindluse kulukonto"), true},
                        {"YH_TULUKONTO", _("Ümberhindluse tulukonto"), true},
                        {"PV_AKTIVAKONTO", _("Põhivara aktivakonto"), true},
                        {"PV_KONTRAAKTIVAKONTO", _("Põhivara kontraaktivakonto"), true},
                        {"AMORT_TEH_LIIK", _("Amordi tehinguliik"), true},
                        {"YH_TEH_LIIK", _("Ümberhindluse tehinguliik"), true},
                        {"AP_KOOD", _("Amordipõhimõte"), true},
                        {"YLDINE_KASULIK_ELUIGA", _("Üldine kasulik eluiga (aastat):"), false},
                        {"EELD_JAAK_VAART_PROTS", _("Eeldatav jääkväärtus %"), false}};
    for (const Row& row : rows) {
        // From AP_KOOD come the object names edAP_KOOD and btAP_KOOD, and the key AP_KOOD in Edits
        // and LookupButtons.
        const QString field = QString::fromLatin1(row.field);
        auto* edit = new QLineEdit(Panel1);
        edit->setObjectName(QStringLiteral("ed") + field);
        m_controls.bind(edit, MainDataSource, field);
        Edits.insert(field, edit);
        if (!row.lookup) {
            form->addRow(row.caption, edit);
            continue;
        }
        auto* line = new QHBoxLayout;
        auto* button = new QPushButton(QStringLiteral("..."), Panel1);
        button->setObjectName(QStringLiteral("bt") + field);
        // Push buttons in a dialog are auto-default in Qt, so Enter in an edit could otherwise
        // press a lookup button.
        button->setAutoDefault(false);
        button->setEnabled(m_broker != nullptr);
        line->addWidget(edit, 1);
        line->addWidget(button);
        form->addRow(row.caption, line);
        LookupButtons.insert(field, button);
        // The field name is captured by value, because the loop's variable is gone by the time the
        // button is clicked.
        zq::ui::connectGuarded(button, &QPushButton::clicked, this, [this, field] { lookupField(field); });
    }
    rgHindamiseMeetod = new QWidget(Panel1);
    rgHindamiseMeetod->setObjectName(QStringLiteral("rgHindamiseMeetod"));
    auto* radios = new QVBoxLayout(rgHindamiseMeetod);
    radios->addWidget(new QRadioButton(_("Õiglase väärtuse"), rgHindamiseMeetod));
    radios->addWidget(new QRadioButton(_("Soetusmaksumuse"), rgHindamiseMeetod));
    form->addRow(_("Hindamise meetod"), rgHindamiseMeetod);
    // The stored values follow the order in which the radios were added: the first one goes with
    // 2, the second with 1. Moving or adding a radio means changing this list in the same way.
    m_controls.bindRadioGroup(rgHindamiseMeetod, MainDataSource, QStringLiteral("HINDAMISE_MEETOD"),
                              {QStringLiteral("2"), QStringLiteral("1")});
}

void TfmPohivaraGrupp::lookupField(const QString& fieldName) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!m_broker || !ds)
        return;
    // Text still being typed is put into the record first, so the lookup starts from what the user
    // sees and not from the older value.
    m_controls.updateRecord();
    // A record already being edited is left in that state; otherwise editing is started before the
    // broker is given the field.
    if (!ds->isEditing())
        ds->edit();
    m_broker->LookupForField(&ds->fieldByName(fieldName), QString(), true, m_trans);
}

} // namespace zq::registers
