#pragma once

#include "ledger/companymodule/companymodule.h"
#include "ledger/ladumaindata/artvar_kind.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class QueryDataSet;
class Transaction;
struct SearchSelect;
} // namespace zq::db

namespace zq::ledger::artvar {

// The item properties of the open company: the property types with their
// choice values and uses, the uses and choice values as an item group, a
// subgroup and a base item see them, an item's values, the type look-ups of
// the items list's property filter and the replacement of a choice value.
// The start-up makes it after the warehouse main data module and hands it to
// the windows that show properties (the item card's property pages, the
// group window, the items list's filter, the property-type windows). The
// item values and the scope views are details of the warehouse module's
// items, groups and subgroups, so it takes that module for those masters
// (and its simple pick list); its datasets run on the base-data transaction:
// they are put on it when a company opens and closed before the company
// closes.
class TdmArtVar : public zq::ledger::companymodule::TLaduCompanyModule {
    Q_OBJECT
public:
    // The warehouse look-ups' choice-value picker for a type on the
    // transaction: the chosen id, 0 when nothing was chosen. The warehouse
    // program gives one (PickArtVarVarOfType); without one (the other
    // programs) deleting a choice value is a plain delete.
    using TArtVarVarChooser = std::function<int(int tyypId, zq::db::Transaction& tr)>;
    TdmArtVar(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
              zq::ledger::TdmLaduMainData& dmLaduMainData, TArtVarVarChooser chooseArtVarVar = {},
              QObject* owner = nullptr);
    ~TdmArtVar() override;
    TdmArtVar(const TdmArtVar&) = delete;
    TdmArtVar& operator=(const TdmArtVar&) = delete;

    // The kinds of a property (ART_VAR_TYPE), as TdmArtVar::ArtVarTekst ...
    using enum zq::ledger::TArtVarKind;
    // The places a use or choice value is seen from.
    enum class TArtVarView { Grupp, Alamgrupp, Artikkel };
    // The refusal of editing or deleting a row of a view that does not own
    // it, by the row's group, subgroup and base item; empty when allowed.
    static QString ArtVarOwnerRefusal(TArtVarView view, const QVariant& artGId, const QVariant& artSubId,
                                      const QVariant& baasArtId);
    // The origin text ("Päritolu") of a row in a view.
    static QString ArtVarOrigin(TArtVarView view, const QVariant& artGId, const QVariant& artSubId,
                                const QVariant& baasArtId);

    // The property-type window: types (new key from GEN_ART_VAR_TYYBID_ID)
    // with their choice values and uses as details, and the look-ups of the
    // types by name and of a type's choice values by text.
    zq::db::QueryDataSet& quArtVarTyybid() { return *m_quArtVarTyybid; }
    zq::db::DataSource& dsArtVarTyybid() { return *m_dsArtVarTyybid; }
    zq::db::QueryDataSet& quArtVarVar() { return *m_quArtVarVar; }
    zq::db::QueryDataSet& quArtVarUse() { return *m_quArtVarUse; }
    zq::db::QueryDataSet& quluArtVarTyybid() { return *m_quluArtVarTyybid; }
    zq::db::QueryDataSet& quluArtVarVar() { return *m_quluArtVarVar; }
    // The uses and choice values seen from the current group (quArtGrupp),
    // subgroup (quArtAllGrupp) and item (quArtiklid); YLDINE is the origin.
    zq::db::QueryDataSet& quArtGVarUse() { return *m_quArtGVarUse; }
    zq::db::QueryDataSet& quArtGVarVar() { return *m_quArtGVarVar; }
    zq::db::QueryDataSet& quArtAllGVarUse() { return *m_quArtAllGVarUse; }
    zq::db::QueryDataSet& quArtAllGVarVar() { return *m_quArtAllGVarVar; }
    zq::db::QueryDataSet& quBaasArtVarUse() { return *m_quBaasArtVarUse; }
    zq::db::QueryDataSet& quBaasArtVarVar() { return *m_quBaasArtVarVar; }
    // The current item's values with its base item's (detail of
    // quArtiklid); ART_VAR_VALUE_IO ("Väärtus") types and shows the value of
    // any kind. The base item's rows may not be changed here.
    zq::db::QueryDataSet& quArtVarValues() { return *m_quArtVarValues; }
    zq::db::DataSource& dsArtVarValues() { return *m_dsArtVarValues; }
    // The choice values the current value row's type offers the current item.
    zq::db::QueryDataSet& quValiArtVarVar() { return *m_quValiArtVarVar; }

    // The field of quArtVarValues that holds a value of the kind (for a
    // choice its id when wanted, else its text); nullptr for another kind
    // or while the dataset is closed.
    zq::db::Field* GetArtVarValueField(int kind, bool idWanted);
    // One entry of a property's list of values: its text and the value
    // (1/0 for yes/no, the choice id for a choice).
    struct TArtVarListItem {
        QString text;
        int id = 0;
    };
    // The items list's filter facts of a type; an unknown type leaves the
    // outputs as they were. Null outputs are not asked for.
    void GetArtVarTyypInfo(int tyypId, bool* hasList, int* kind, QString* valueColumn,
                           std::vector<TArtVarListItem>* list);
    // Replaces the old choice value by the new one everywhere and deletes it
    // (ASENDA_ART_VAR_VAR) in the transaction, started and committed here
    // when it was not active; false after the error was shown.
    bool ReplaceArtVarVar(int oldId, int newId, zq::db::Transaction& tr);
    // The warehouse program's choice-value picker: the type's choice values in the
    // warehouse module's simple pick list (LihtValikHook); 0 when nothing
    // was chosen.
    int PickArtVarVarOfType(int tyypId, zq::db::Transaction& tr);
    // The deletion of a choice value in the property-type window: the
    // questions and the replacement; raises SilentAbort when the row's own
    // delete must not run.
    void quArtVarVarBeforeDelete(zq::db::DataSet& ds);

    // The property-types list (artvar_pages.cpp). Its
    // statement: every type, or, with a target item and the filter on,
    // the types whose uses apply to the item, each once with the largest
    // required flag as ART_VAR_REQUIRED (without a typed id only those that
    // allow several values or the item has no value of). The typed id is
    // bound as a whole number (another text fails the query), the typed
    // name is looked for in the three languages.
    static zq::db::SearchSelect ArtVarTyybidSelect(const QString& kood, const QString& nimi,
                                                   const QString& sihtArt, bool filter,
                                                   const QString& collate);
    // A row of the filtered list with no use of its own ("Kohustuslik"
    // empty) is not a choice.
    static bool ArtVarTyypChoosable(zq::db::DataSet& ds, bool filter);
    // The choice values of the type that apply to the item by the scope
    // rule (all of the type for an empty item), by value, with their texts
    // in the three languages; open.
    std::unique_ptr<zq::db::QueryDataSet> MakeArtVarVarChoice(int tyypId, const QString& artId,
                                                              zq::db::Transaction& tr);
    // The item the card shows (the warehouse module's quArtiklid row), empty
    // when none.
    QString CurrentArtId() const;
    // The types lists open now: the type picker does not open a second.
    int ArtVarTyybidOpen = 0;
    // The property-type window's page and size while the program runs
    // (page -1 and size 0: none remembered yet).
    struct TArtVarTyypEditPlacement {
        int page = -1;
        int width = 0;
        int height = 0;
    } ArtVarTyypEditPlacement;

private:
    // The other modules' services the rules use.
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    void ReopenDataSet(zq::db::DataSet& ds);

    const TArtVarVarChooser m_chooseArtVarVar;
    void createArtVarDatasets();
    void createArtVarScopeDatasets();
    void createArtVarValuesDataset();
    void setupArtVarValuesFields(zq::db::DataSet& ds);
    void setupArtVarScopeView(zq::db::QueryDataSet& ds, TArtVarView view, bool isUse);
    void createArtVarPageRules();
    void artVarValuesBeforeChange(zq::db::DataSet& ds);
    void artVarValuesBeforePost(zq::db::DataSet& ds);
    TDataSetPtr m_quArtVarTyybid, m_quArtVarVar, m_quArtVarUse, m_quluArtVarTyybid, m_quluArtVarVar,
        m_quArtGVarUse, m_quArtGVarVar, m_quArtAllGVarUse, m_quArtAllGVarVar, m_quBaasArtVarUse,
        m_quBaasArtVarVar, m_quArtVarValues, m_quValiArtVarVar;
    TSourcePtr m_dsArtVarTyybid, m_dsArtAllGruppVar, m_dsArtGVarUse, m_dsArtAllGVarUse, m_dsBaasArtVarUse,
        m_dsArtVarValues;
};

} // namespace zq::ledger::artvar
