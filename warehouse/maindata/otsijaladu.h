#pragma once

#include "registers/artikkel_pick.h"
#include "registers/artiklid_search.h"
#include "ui/lookup/otsija.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::db {
class Field;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::warehouse {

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
    TdmOtsijaLadu(zq::ledger::TdmZQMainData& mainData, ledger::TdmLaduMainData& ladu,
                  QObject* owner = nullptr);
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
    // A reminder kind's fee invoice: its transaction type, item and invoice
    // texts (main and second language, each when set); true only when both
    // the type and the item are set.
    bool GetResMkLiik(const QString& resMkLiikId, zq::db::Transaction* tr, QString& tehLiikKood,
                      QString& artId, QString& tekstArvel, QString& tekstArvel2);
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
    // Every price of the item in the simple list ("Artikli '<code>' hinnad"),
    // without a key: its base price, its price-list rows and the partners'
    // special prices, by type and name; nothing for an empty code. The
    // statement of its rows (:ART_ID, :POHI_VAL) and the text of a type.
    void ShowArtHinnad(const QString& artId, zq::db::Transaction* tr) override;
    static QString ArtHinnadSql();
    static QString ArtHinnadTyyp(const QVariant& tyyp);

    // --- price lists, cash desks, rows, sendings (otsijaladu_finders.cpp) --
    // The price lists (kind 16), always read-only: the picker installed
    // under "ChooseHinnakiri" is asked with the argument "ReadOnly", the
    // current id to locate in contextId and, without one, the text for its
    // name search. Without the window nothing is chosen.
    QString ChooseHinnakiri(const QString& text, zq::db::Transaction* tr, int currentId,
                            QString* nimi = nullptr);
    // The list replacing hkId when its replacement has begun on the date,
    // 0 otherwise (one step, forward only).
    int GetAsendusHinnakiri(int hkId, zq::db::Transaction* tr, const QDate& date);
    // The cash desk's trimmed name; false and an empty name for none.
    bool GetKassaNimi(int kassaId, zq::db::Transaction* tr, QString& nimi);
    // The name field follows the id field: cleared for a null id or an
    // unknown desk, else the desk's name read in the id field's dataset
    // transaction.
    void FillKassaNimi(const zq::db::Field& idField, zq::db::Field& nameField);
    // The document of a valid row number (a row in state 0 or 4): DOK_NR,
    // with the row's and the head's ids; 0 when none.
    int GetLDokReaNumInfo(int reaNum, zq::db::Transaction* tr, int* readId = nullptr, int* headId = nullptr);
    struct TLDokReaPaiseInfo {
        int DokNr = 0;
        int LDokHeadId = 0;
        QString DokTegNr;
        QString DokTegNimi;
    };
    // The document head of a row id: DOK_NR, 0 when none.
    int GetLDokReaPaiseInfo(int readId, zq::db::Transaction* tr, TLDokReaPaiseInfo* info = nullptr);
    // The row number a row keeps from version to version, 0 when none.
    int GetLDokReaNum(int readId, zq::db::Transaction* tr);
    // The last successful e-invoice sending (actions 7, 10, 11, 12) and the
    // last e-mail (action 1) of a head, from its action log; false for none.
    bool GetViimaneEArveSaatmine(int headId, zq::db::Transaction* tr, QDateTime* aeg = nullptr);
    bool GetViimaneEmail(int headId, zq::db::Transaction* tr, QString* selgitus = nullptr,
                         QDateTime* aeg = nullptr);
    // The partner's order flags; 0 or false for no or an unknown partner.
    bool GetTellTarnetahtaegTapne(int partId, zq::db::Transaction* tr);
    int GetEdiArvekuupVvkStl(int partId, zq::db::Transaction* tr);
    // The stock document a head was made from, with its date and its
    // transaction type's order option; 0 (outputs untouched) when none.
    int GetAlusTellimus(int headId, zq::db::Transaction* tr, int* tellOpt = nullptr,
                        QDate* dokKuup = nullptr);
    // The documents of a problem kind in their list (installed under
    // "ChooseProbleemneDok"): the chosen head id, -1 when none was chosen.
    int ChooseProbleemneDok(int probleem, QString* dokKey = nullptr);

    ledger::TdmLaduMainData& LaduMainData() const { return m_ladu; }

protected:
    QString runKind(zq::ui::LookupRequest& request) override;

private:
    zq::db::Transaction& readTransaction(zq::db::Transaction* tr);
    QString findPartner(const QString& text, zq::ui::LookupRequest& request);
    QString simplePick(const QString& sql, zq::db::Transaction* tr, const QString& caption,
                       const QString& keyField, const QString& nameField, const QString& locate,
                       const QString& saveSection, QString* nimi, const QVariantMap& params = {});
    int scalarInt(const QString& sql, const QVariantMap& params, zq::db::Transaction& tr);
    // The first row of the statement in tr (started when not active), empty
    // when none.
    QVariantList firstRow(const QString& sql, const QVariantMap& params, zq::db::Transaction* tr);
    // The columns of the document's latest log row of the kinds the
    // condition on TOIMING names that did not fail, empty when none.
    QVariantList lastLogRow(const QString& columns, const QString& toimingCondition, int headId,
                            zq::db::Transaction* tr);

    ledger::TdmLaduMainData& m_ladu;
};

} // namespace zq::warehouse
