#pragma once

#include "registers/artikkel_pick.h"
#include "registers/artiklid_search.h"
#include "ui/lookup/otsija.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::warehouse {

class TdmLaduMainData;

// The item chooser's request and answer are the item register's (it lives
// below the programs and fills ArtikkelPicker).
using zq::registers::TArtikkelPickArgs;
using zq::registers::TArtikkelPickResult;

// The warehouse program's lookup broker: the base broker with the
// warehouse registers added to its kinds (own warehouses, items, partners,
// payment and delivery terms, stock-document types), the reference-number
// check over partners and stock documents, and the finders over stock
// documents (the newest version by number, the version history).
//
// Kinds whose registers are not part of this program yet (item groups and
// sub-groups, price lists, CN8 codes, reminder
// kinds, web-shop transport methods, further item groups, item properties
// and their values, bulk packages, logistics rings, transactions,
// geographic regions, transaction processes, storage temperatures, stock
// locations) go to
// the picker named after their operation ("ChooseArtGrupp" ...); until a
// register installs it they answer as a cancelled picker: an empty key.
class TdmOtsijaLadu : public zq::lookup::TdmOtsija, public zq::registers::TArtStockViewer {
    Q_OBJECT
public:
    TdmOtsijaLadu(zq::ledger::TdmZQMainData& mainData, TdmLaduMainData& ladu, QObject* owner = nullptr);
    ~TdmOtsijaLadu() override;

    // The item code whose prices the price viewer shows.
    QString HinnadArtId;

    // The operation the kind goes to in this broker, empty for a kind the
    // base broker answers; whether that operation can answer in this
    // program (a picker or a resolver of its own exists).
    static QString KindOperation(int kind);
    bool KindAvailable(int kind) const;

    // --- the base broker's overrides -----------------------------------
    bool FindByViitenumber(const QString& viitenumber) override;

    // --- items ----------------------------------------------------------
    // The item list as a chooser (installed by the item register); unset,
    // nothing is chosen.
    zq::registers::TArtikkelPicker ArtikkelPicker;
    QString PickArtikkel(const TArtikkelPickArgs& args, TArtikkelPickResult* result = nullptr);
    // The item a typed barcode, code or name names, without a window when
    // exactly one item matches; otherwise the chooser with the text.
    QString FindArtikkel(const QString& text, zq::db::Transaction* tr, TArtikkelPickResult* result = nullptr,
                         int baseItemMode = 0, bool lookupList = false);
    // The one item the text names (barcode, second barcode, name or code as
    // FindArtikkel compares them), empty when none or several do.
    QString MatchArtikkel(const QString& text, zq::db::Transaction& tr, TArtikkelPickResult* result,
                          int baseItemMode);

    // --- terms, own warehouses, document types --------------------------
    // The payment-term list; with a partner its own default sales and
    // purchase terms come first; a current id above 0 is located. Installed
    // by the payment-term register ("ChooseMakseTingimus").
    QString ChooseMakseTingimus(const QString& text, zq::db::Transaction* tr, const QString& partner,
                                int currentId, QString* nimi = nullptr);
    // The own warehouses in a pick list: digits locate the id, other text
    // narrows the names.
    QString ChooseOmaLadu(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);
    // The own cash boxes in a pick list (also the picker "ChooseOmaKassa"):
    // digits locate the id, other text narrows the names.
    QString ChooseOmaKassa(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);
    // The one cash box whose id or name the text is, without a window;
    // otherwise the cash boxes' picker with the text.
    QString FindOmaKassa(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);
    // The sales agents (partners of kind 2) in a pick list, the inactive
    // ones last: digits locate the id, other text narrows the names.
    QString ChooseAgent(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);
    // The delivery terms in a pick list, the text located as an id.
    QString ChooseTarneTingimus(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);

    // --- stock documents ------------------------------------------------
    // The head id of the newest version of the document, 0 when it has none.
    int FindLDokByNr(int dokNr, const QString& dokTyypKood, int* versioon = nullptr, int* state = nullptr);
    // The version the user chooses from the document's history (0 when
    // cancelled); with returnAtOnce the newest version's own id is answered
    // without a window.
    int ChooseLDokVersion(int headId, zq::db::Transaction& tr, bool returnAtOnce, int* versioon = nullptr);

    // The type and transaction type codes of a head (trimmed), and its
    // version when asked; false when the head is unknown or lacks a code.
    bool GetLDokTyyp(int headId, QString& dokTyypKood, QString& tehLiikKood, int* versioon = nullptr);

    // The row id of the version's row that carries the row number (the
    // number a row keeps from version to version), 0 when none; read in tr.
    int GetLDokReadId(int headId, int reaNum, zq::db::Transaction& tr);

    // --- item groups (otsijaladu_artgrupp.cpp) -------------------------------
    // The item groups in a pick list: digits locate the group id, other text
    // narrows the names.
    QString ChooseArtGrupp(const QString& text, zq::db::Transaction* tr, QString* nimi = nullptr);

    // --- stock ---------------------------------------------------------
    // The item's stock per warehouse in the simple list ("Artikli '<code>'
    // laojäägid"), on the warehouse laduId when it is 0 or more; nothing
    // for an empty code. The statement of its rows (orders: with the
    // quantity the sales orders hold back, M_TELL_VOLG, and what is free).
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction* tr, int laduId);
    static QString ArtLaojaagidSql(bool orders);

    // --- prices (otsijaladu_arthinnad.cpp) -------------------------------
    // Every price of the item in the simple list ("Artikli '<code>' hinnad"):
    // its base price, today's sales price and its price in each price list;
    // nothing for an empty code. The statement of its rows (:ART_ID, :VAL).
    void ShowArtHinnad(const QString& artId, zq::db::Transaction* tr) override;
    static QString ArtHinnadSql();

    TdmLaduMainData& LaduMainData() const { return m_ladu; }

protected:
    QString runKind(zq::ui::LookupRequest& request) override;

private:
    zq::db::Transaction& readTransaction(zq::db::Transaction* tr);
    QString findPartner(const QString& text, zq::ui::LookupRequest& request);
    QString simplePick(const QString& sql, zq::db::Transaction* tr, const QString& caption,
                       const QString& keyField, const QString& nameField, const QString& locate,
                       const QString& saveSection, QString* nimi, const QVariantMap& params = {});
    int scalarInt(const QString& sql, const QVariantMap& params, zq::db::Transaction& tr);

    TdmLaduMainData& m_ladu;
};

} // namespace zq::warehouse
