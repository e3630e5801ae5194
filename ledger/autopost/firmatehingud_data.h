#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QString>

#include <memory>
#include <optional>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::ledger {

// One of the print-form column pairs a transaction type (or one of its extra
// print forms) has: the form in the partner's first, second or third
// language and the store it lives in.
enum class TrykivormKeel { Esimene = 1, Teine = 2, Kolmas = 3 };
// The three, in their order.
inline constexpr TrykivormKeel kTrykivormKeeled[] = {TrykivormKeel::Esimene, TrykivormKeel::Teine,
                                                     TrykivormKeel::Kolmas};

// Where a linked description lives: 1 the central, 2 the company database.
enum class DescStore { Central = 1, Company = 2 };

// The kinds of stored description a transaction type links to, with the
// numbers the relinking of transaction types knows them by.
enum class TehLiikDescKind { Konteering = 1, Ekraanivorm = 2, Trykivorm = 3 };

// "TRYKIVORM_ID", "TRYKIVORM_ID_2", "TRYKIVORM_ID_3" and the store and name
// columns beside them.
QString trykivormIdField(TrykivormKeel keel);
QString trykivormOmaField(TrykivormKeel keel);
QString trykivormNimiField(TrykivormKeel keel);

// One linked description of a row: its kind and its id, store and
// calculated name columns.
struct DescColumns {
    TehLiikDescKind kind;
    QString id, oma, nimi;
};
DescColumns konteeringColumns();  // KONT_ID, KONT_OMA, KONTEERING_NIMI
DescColumns ekraanivormColumns(); // EKR_VORMI_ID, EKR_OMA, EKR_VORM_NIMI
DescColumns trykivormColumns(TrykivormKeel keel);

// The datasets of the company's transaction-types window: the document
// types, the transaction types of the selected one with every setting, the
// extra print forms of the selected transaction type, the menu groups and
// the e-mail templates of the look-ups. Everything is written in the company
// transaction trFirDok (the central one, trYldDok, only reads); committing
// it is the window's business (commit()).
class TFirmaTehingudData {
public:
    explicit TFirmaTehingudData(zq::maindata::TdmMainData& mainData);
    ~TFirmaTehingudData();
    TFirmaTehingudData(const TFirmaTehingudData&) = delete;
    TFirmaTehingudData& operator=(const TFirmaTehingudData&) = delete;

    zq::maindata::TdmMainData& mainData() const { return m_main; }
    zq::db::Transaction& trFirDok() { return m_trFirDok; }
    zq::db::Transaction& trYldDok() { return m_trYldDok; }

    zq::db::QueryDataSet quFirDok;
    zq::db::QueryDataSet quFirTeh;
    zq::db::QueryDataSet quFirTehTrykiVormid;
    zq::db::QueryDataSet quMenyyGrupid;
    zq::db::QueryDataSet quEKirjaVormid;
    zq::db::DataSource dsFirDok;
    zq::db::DataSource dsFirTeh;
    zq::db::DataSource dsFirTehTrykiVormid;
    zq::db::DataSource dsMenyyGrupid;
    zq::db::DataSource dsEKirjaVormid;
    // The main data module's Intrastat transaction kinds.
    zq::db::DataSource dsIntraStatTehLiik;

    // Opens the document types, then the transaction types that follow
    // them, then the extra print forms that follow those, the menu groups
    // (all rows) and the e-mail templates; the Intrastat kinds when closed.
    void open();
    // Posts what is being edited and commits the company transaction.
    void commit();
    // Commits the central transaction when it is active (it only reads).
    void commitCentral();
    // Cancels what is being edited and rolls the company transaction back.
    void rollback();

    // DOK_KLASS of the selected document type (0: none).
    int dokKlass() const;
    // "Üldine: NAME" / "Oma: NAME" of a description, "…TUNDMATU" when the
    // row is gone, "Määramata" for any other store (nothing is read then).
    QString kirjelduseNimi(TehLiikDescKind kind, const QVariant& id, const QVariant& oma);
    QString trykivormiNimi(const QVariant& id, const QVariant& oma) {
        return kirjelduseNimi(TehLiikDescKind::Trykivorm, id, oma);
    }

    // Links the description the user chose in a chooser to the row's column
    // pair. copyToOwn copies a central description into the company database
    // first, links the copy and offers to move the other transaction types
    // that used the central one to the copy; false (after "Ei leia
    // üldandmebaasist ...") when the central row is gone, the link as it was.
    // A posting description or screen form posts the row also when it was
    // being inserted; a print form posts only a browsing row.
    bool setKirjeldus(zq::db::DataSet& row, const DescColumns& columns, int chosenId, DescStore store,
                      bool copyToOwn);
    // Empties the column pair (the "X" buttons).
    void korvalda(zq::db::DataSet& row, const DescColumns& columns);
    // Copies a central description into the company database (in
    // trFirDok, uncommitted) and offers the relinking; its new id, nothing
    // when the central row is gone.
    std::optional<int> copyCentral(TehLiikDescKind kind, int centralId);
    // "Kasutuskohad": lists the transaction types that use the description
    // of the selected transaction type's column pair (nothing for an empty
    // list or no id).
    void kasutuskohad(const DescColumns& columns);

    // The menu-group buttons: "Muuda" puts the current group into edit,
    // "Uus" appends one; menyyGruppDone posts it (ok) or cancels it.
    void menyyGruppMuuda();
    void menyyGruppUus();
    void menyyGruppDone(bool ok);

    // Set after every post or delete of a transaction type, a menu group or
    // an extra print form.
    bool TehLiigidChanged = false;

private:
    void defineDataSets();
    void defineTehLiik();
    void defineLookups();
    void calcTehNames(zq::db::DataSet& ds);
    void calcExtraNames(zq::db::DataSet& ds);
    void reopenAfterPost();

    zq::maindata::TdmMainData& m_main;
    zq::db::Transaction m_trFirDok;
    zq::db::Transaction m_trYldDok;
};

} // namespace zq::ledger
