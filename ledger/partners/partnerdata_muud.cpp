/*
 * Builds the data sets for partner notes, related partners, and partner groups with their
 * subgroups, and fills in defaults and calculated names as rows are added or shown. Notes follow
 * the current partner and subgroups follow the current group, so those masters must exist before
 * their details are wired. Related partners have no master and are listed in full. The texts read
 * from other tables are for display, while the generated statements write only the listed columns
 * of the one table.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

// A partner's notes, the partners related to the own company, and the
// partner groups with their subgroups.

namespace {

// Pairs a column name with the key of its caption; the key is translated when the label is
// applied, not when the pair is built.
struct Label {
    const char* field;
    const char* text;
};

// A column that the data set does not have is skipped, so a label list may name more fields than a
// select returns.
void labelFields(zq::db::DataSet& ds, std::initializer_list<Label> labels) {
    for (const Label& l : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(l.field)))
            f->setDisplayLabel(_(l.text));
}

} // namespace

// Expects m_dsPartner to exist, as the notes take it as their master. The field settings sit in
// afterOpen handlers because the fields are looked up in the opened result.
void TdmPartnerData::createPartnerMuudDatasets() {
    // The agent's name is read with the row and never written.
    zq::db::QueryDataSet& notes = newDataSet(
        m_quPartnerNotes, QStringLiteral("select PART_NOTES.*, A.NIMI AS AGENT_NIMI from PART_NOTES "
                                         "left join PARTNER A on A.PART_ID = PART_NOTES.AGENT_ID\n"
                                         "where PART_NOTES.PART_ID=:PART_ID\norder by KUUPAEV"));
    // MADE and MADE_BY are left out of the written columns and marked not updatable below. The
    // refresh select repeats the join, so the agent's name is read back with them.
    zq::db::UpdateSql notesUpd = zq::db::tableUpdateSql(
        QStringLiteral("PART_NOTES"), QStringLiteral("PART_NOTE_ID;PART_ID;KUUPAEV;NOTE_TEXT;AGENT_ID"),
        QStringLiteral("PART_NOTE_ID"), zq::db::RefreshStatement::None);
    notesUpd.refreshSql = QStringLiteral("select PART_NOTES.*, A.NIMI AS AGENT_NIMI from PART_NOTES "
                                         "left join PARTNER A on A.PART_ID = PART_NOTES.AGENT_ID "
                                         "where PART_NOTES.PART_NOTE_ID = :PART_NOTE_ID");
    notes.setUpdateSql(notesUpd);
    // The key is drawn only at post, so a new note that is cancelled uses no number. Until then
    // PART_NOTE_ID is not filled by the generator, and code that handles a new note must not rely
    // on it.
    notes.setGeneratorField({QStringLiteral("PART_NOTE_ID"), QStringLiteral("GEN_PART_NOTE_ID"), 1,
                             zq::db::GeneratorApply::OnPost});
    notes.setMasterSource(m_dsPartner.get());
    notes.onNewRecord = [this](zq::db::DataSet& d) { quPartnerNotesNewRecord(d); };
    notes.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    notes.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    notes.beforeDelete = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    notes.afterOpen = [](zq::db::DataSet& d) {
        for (const char* name : {"KUUPAEV", "NOTE_TEXT"})
            d.fieldByName(QString::fromLatin1(name)).setRequired(true);
        for (const char* name : {"AGENT_NIMI", "MADE", "MADE_BY"})
            d.fieldByName(QString::fromLatin1(name)).setUpdatable(false);
        labelFields(d, {{"KUUPAEV", "Kuupäev"},
                        {"NOTE_TEXT", "Kommentaar"},
                        {"AGENT_NIMI", "Kliendihaldur"},
                        {"MADE_BY", "Kasutaja"}});
    };
    newDataSource(m_dsPartnerNotes, notes);

    // Shared by the open and the refresh, which appends its own where clause; keep this text free
    // of where and order by. The left join keeps a relation whose partner row is not found, with
    // an empty PART_NIMI.
    const QString seotudSelect = QStringLiteral(
        "select PART_SEOTUS_ID, PART_SEOTUS.PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, "
        "OSALUSE_MAAR, "
        "TEGEVUSALA, PARTNER.FULL_NAME AS PART_NIMI from PART_SEOTUS left join PARTNER on PARTNER.PART_ID = "
        "PART_SEOTUS.PART_ID");
    zq::db::QueryDataSet& seotud = newDataSet(m_quSeotudPartnerid, seotudSelect);
    zq::db::UpdateSql seotudUpd = zq::db::tableUpdateSql(
        QStringLiteral("PART_SEOTUS"),
        QStringLiteral(
            "PART_SEOTUS_ID;PART_ID;SEOTUSELIIK_ID;SEOTUD_ALATES;SEOTUD_KUNI;OSALUSE_MAAR;TEGEVUSALA"),
        QStringLiteral("PART_SEOTUS_ID"), zq::db::RefreshStatement::None);
    seotudUpd.refreshSql = seotudSelect + QStringLiteral(" where PART_SEOTUS_ID = :PART_SEOTUS_ID");
    seotud.setUpdateSql(seotudUpd);
    seotud.setGeneratorField({QStringLiteral("PART_SEOTUS_ID"), QStringLiteral("GEN_PART_SEOTUS_ID"), 1,
                              zq::db::GeneratorApply::OnPost});
    // The name of the relation kind is not in the select. The field is added before the data set
    // opens and is filled row by row in quSeotudPartneridCalcFields.
    seotud.addField(QStringLiteral("SEOTUSELIIK_NIMI"), zq::db::FieldType::VarChar, 100,
                    zq::db::FieldKind::Calculated);
    seotud.onCalcFields = [this](zq::db::DataSet& d) { quSeotudPartneridCalcFields(d); };
    seotud.afterOpen = [](zq::db::DataSet& d) {
        for (const char* name : {"PART_ID", "SEOTUSELIIK_ID"})
            d.fieldByName(QString::fromLatin1(name)).setRequired(true);
        d.fieldByName(QStringLiteral("PART_NIMI")).setUpdatable(false);
        labelFields(d, {{"PART_ID", "PartID"},
                        {"PART_NIMI", "PartneriNimi"},
                        {"SEOTUSELIIK_ID", "SeotLiikID"},
                        {"SEOTUSELIIK_NIMI", "SeotuseliigiNimi"},
                        {"SEOTUD_ALATES", "SeotudAlates"},
                        {"SEOTUD_KUNI", "SeotudKuni"},
                        {"OSALUSE_MAAR", "OsaluseMäär"},
                        {"TEGEVUSALA", "Tegevusala"}});
    };
    newDataSource(m_dsSeotudPartnerid, seotud);

    zq::db::QueryDataSet& grupp =
        newDataSet(m_quPartGrupp, QStringLiteral("select * from PART_GRUPP order by PART_G_KOOD"));
    // The group code is itself the key and is typed in by the user, so there is no generator and
    // the code stands both among the written columns and as the key.
    grupp.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("PART_GRUPP"),
                                              QStringLiteral("PART_G_KOOD;PART_G_NIMI;PART_G_NIMI_2"),
                                              QStringLiteral("PART_G_KOOD"), zq::db::RefreshStatement::None));
    grupp.afterOpen = [this](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("PART_G_KOOD")).setRequired(true);
        d.fieldByName(QStringLiteral("PART_G_NIMI")).setRequired(true);
        // Typed codes pass through the shared handler for code columns instead of being stored
        // directly; the subgroup codes below use the same one.
        d.fieldByName(QStringLiteral("PART_G_KOOD")).onSetText = [this](zq::db::Field& f, const QString& t) {
            OnKoodiVeergSetText(f, t);
        };
        labelFields(d, {{"PART_G_KOOD", "Kood"}, {"PART_G_NIMI", "Nimi"}, {"PART_G_NIMI_2", "Nimi_Keel_2"}});
    };
    newDataSource(m_dsPartGrupp, grupp);

    zq::db::QueryDataSet& alam = newDataSet(
        m_quPartAllGrupp,
        QStringLiteral(
            "select * from PART_ALAMGRUPP where PART_G_KOOD = :PART_G_KOOD order by PART_SUB_KOOD"));
    // The key is the group and subgroup code together, so code 01 may occur under group A and
    // again under group B. Both parts are needed to find a row for update or delete.
    alam.setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("PART_ALAMGRUPP"),
                               QStringLiteral("PART_G_KOOD;PART_SUB_KOOD;PART_SUB_NIMI;PART_SUB_NIMI_2"),
                               QStringLiteral("PART_G_KOOD;PART_SUB_KOOD"), zq::db::RefreshStatement::None));
    // PART_G_KOOD in the select is taken from the current group, which is why the group's data
    // source is created first.
    alam.setMasterSource(m_dsPartGrupp.get());
    // Without an active group row the code stays empty. As the field is required, the subgroup
    // then needs a group code before it can be saved.
    alam.onNewRecord = [](zq::db::DataSet& d) {
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive() && !master->isEmpty())
            d.setValue(QStringLiteral("PART_G_KOOD"), master->value(QStringLiteral("PART_G_KOOD")));
    };
    alam.afterOpen = [this](zq::db::DataSet& d) {
        for (const char* name : {"PART_G_KOOD", "PART_SUB_KOOD", "PART_SUB_NIMI"})
            d.fieldByName(QString::fromLatin1(name)).setRequired(true);
        // The group code of a subgroup gets the same input handling as in the group list, so that
        // a code typed here can match its group.
        for (const char* name : {"PART_G_KOOD", "PART_SUB_KOOD"})
            d.fieldByName(QString::fromLatin1(name)).onSetText = [this](zq::db::Field& f, const QString& t) {
                OnKoodiVeergSetText(f, t);
            };
        labelFields(d, {{"PART_SUB_KOOD", "Kood"},
                        {"PART_SUB_NIMI", "Nimi"},
                        {"PART_SUB_NIMI_2", "Nimi_Keel_2"},
                        {"PART_G_KOOD", "Grupp"}});
    };
    newDataSource(m_dsPartAllGrupp, alam);
}

// Links the note to the master's partner and prefills the date, which is a required field, so in
// the usual case only the text is left to enter.
void TdmPartnerData::quPartnerNotesNewRecord(zq::db::DataSet& ds) {
    if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isActive())
        ds.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
    ds.setValue(QStringLiteral("KUUPAEV"), QDate::currentDate());
    // The agent is set only for a user who has one. The id is what gets written; the name is put
    // in so that it shows before the row has been refreshed from the join.
    if (KasutajaAgentId > 0) {
        ds.setValue(QStringLiteral("AGENT_ID"), KasutajaAgentId);
        ds.setValue(QStringLiteral("AGENT_NIMI"), KasutajaAgentNimi);
    }
}

// A row without a kind, such as a newly added one, gets an empty name and no lookup is made. The
// name comes from the classifiers of the main data module, so no join is needed for it.
void TdmPartnerData::quSeotudPartneridCalcFields(zq::db::DataSet& ds) {
    const zq::db::Field& kind = ds.fieldByName(QStringLiteral("SEOTUSELIIK_ID"));
    ds.setValue(QStringLiteral("SEOTUSELIIK_NIMI"),
                kind.isNull() ? QString() : m_dm.classifiers().GetSeotuseLiikNimi(kind.asInteger()));
}

} // namespace zq::partners
