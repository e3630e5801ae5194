#pragma once

#include "payroll/calc/isikukaardidata.h"
#include "payroll/calc/palgadokbaas.h"

namespace zq::payroll {

class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}

// Posts the vacation-pay provisions of the payroll module's provisions list
// into journal entries, one entry per provision, by the posting description
// of the transaction type the setting "PUHK_TASU_ERALD_TEH_LIIK" names. The
// description reads the provision ("HEADER_GROUP") and its rows ("RIDA"),
// each field by its name (a group's name and "_" in front chooses that
// group), and the person variables of the payroll documents at the end of
// the provision's period. The person values are cached for the posting
// window's life.
class TdmPuhkTasuEraldisKonteering : public TdmPalgaDokBaas {
    Q_OBJECT
public:
    TdmPuhkTasuEraldisKonteering(zq::ledger::TdmZQMainData& dmZQMainData, TdmTooPalkFirma& palk,
                                 dokseaded::TPalgaDokSeaded& dokSeaded, QObject* owner = nullptr);
    ~TdmPuhkTasuEraldisKonteering() override;

    // Posts the listed provisions (all: from the first to the last, else
    // the current one). A provision with a live entry is posted again only
    // when asked (uuesti): its entry then gets a new version, whose dates
    // must lie in an open financial period (a lock that cannot be read
    // refuses too). Each posted provision keeps its entry's id at once; a
    // failure ends the run with its exception, the provisions posted before
    // keep theirs. Without the setting nothing is posted (the message shown).
    // The number of provisions posted.
    int KonteeriEraldised(bool koik, bool uuesti);
    // The provisions (alias PTE) that need posting: never posted, or
    // changed after their entry's newest valid version was made.
    static QString VajaKonteeridaTingimus();

    int GetIsikId() const override;
    QDate GetKonstKuupaev(const QString& name) override;
    QString GetDokValuuta() override;
    QString GetTehLiik() override;
    bool GetExtVar(zq::autopost::ContInpVar& var) override;
    bool FirstInTable(const QString& table) override;
    bool NextInTable(const QString& table) override;

protected:
    void loePaisUuesti() override {}
    void konteerimineLopetatud() override { m_readKaimas = false; }

private:
    bool konteeriJooksev(bool uuesti);
    TdmTooPalkFirma& m_palk;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;
    TIsikuKaardiData m_isikuAndmed;
    bool m_readKaimas = false;
};

} // namespace zq::payroll
