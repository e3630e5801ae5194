#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QString>

#include <memory>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::ledger {

// One of the print-form column pairs a transaction type (or one of its extra
// print forms) has: the form in the partner's first, second or third
// language and the store it lives in.
enum class TrykivormKeel { Esimene = 1, Teine = 2, Kolmas = 3 };

// Where a linked description lives: 1 the central, 2 the company database.
enum class DescStore { Central = 1, Company = 2 };

// "TRYKIVORM_ID", "TRYKIVORM_ID_2", "TRYKIVORM_ID_3" and the store and name
// columns beside them.
QString trykivormIdField(TrykivormKeel keel);
QString trykivormOmaField(TrykivormKeel keel);
QString trykivormNimiField(TrykivormKeel keel);

// The datasets of the company's transaction-types window, as far as its
// print forms go: the document types, the transaction types of the selected
// one with their three print forms, and the extra print forms of the
// selected transaction type. Everything runs on the company transaction
// trFirDok (the central one, trYldDok, only reads); committing it is the
// window's business (commit()).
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
    zq::db::DataSource dsFirDok;
    zq::db::DataSource dsFirTeh;
    zq::db::DataSource dsFirTehTrykiVormid;

    // Opens the document types, then the transaction types that follow
    // them, then the extra print forms that follow those.
    void open();
    // Posts what is being edited and commits the company transaction.
    void commit();
    // Cancels what is being edited and rolls the company transaction back.
    void rollback();

    // DOK_KLASS of the selected document type (0: none).
    int dokKlass() const;
    // "Üldine: NAME" / "Oma: NAME" of a print form, "…TUNDMATU" when the
    // row is gone, "Määramata" for any other store.
    QString trykivormiNimi(const QVariant& id, const QVariant& oma);

    // Links the form the user chose in the print-form chooser to the row's
    // column pair of the language (the transaction type or an extra print
    // form row). copyToOwn copies a central form into the company database
    // first and links the copy, and offers to move the other transaction
    // types that used the central form to the copy. A row being inserted
    // stays in insert; a browsing row is posted.
    void setTrykivorm(zq::db::DataSet& row, TrykivormKeel keel, int chosenId, DescStore store,
                      bool copyToOwn);
    // Empties the column pair (the "X" of a print form).
    void korvaldaTrykivorm(zq::db::DataSet& row, TrykivormKeel keel);
    // Copies a central print form into the company database; its new id.
    int copyCentralTrykivorm(int centralId);

    // Set after every post or delete of a transaction type or an extra
    // print form.
    bool TehLiigidChanged = false;

private:
    void defineDataSets();
    void calcTehNames(zq::db::DataSet& ds);

    zq::maindata::TdmMainData& m_main;
    zq::db::Transaction m_trFirDok;
    zq::db::Transaction m_trYldDok;
};

} // namespace zq::ledger
