#pragma once

#include "ui/framework/fmmdilistbaas.h"
#include "warehouse/subledger_letters/lresmkoutput.h"

#include <QDate>

#include <functional>
#include <memory>

class QComboBox;
class QMenu;

namespace zq::db {
class QueryDataSet;
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::posting::print {
class TVormiTrykk;
}

namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::warehouse {

class TMeenutuskirjaAknad;

// "Meenutuskirjad": every reminder letter under the filters of its making
// date, type, partner and the partner's way of taking invoices. It opens a
// letter in its window, prints the current or every listed letter (or only
// those of partners taking invoices by post or by fax) and e-mails every
// listed letter as a PDF through the user's own mail server. The filter
// belongs to the list's query, so a list opened again shows the last one.
class TfmLResProblMemod : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    // With a date the filters start empty and the date field holds it;
    // without one the last filter comes back.
    // aknad open a letter's window (null: a letter does not open); trykk
    // is the program's printer and its preview of a filled form (modal: the
    // form lives for the call; null: letters are neither printed nor
    // previewed); the e-mail run takes the user's own server.
    TfmLResProblMemod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      TMeenutuskirjaAknad* aknad = nullptr, zq::posting::print::TVormiTrykk* trykk = nullptr,
                      QWidget* owner = nullptr, const QDate& date = {});
    ~TfmLResProblMemod() override;

    zq::db::QueryDataSet& quOtsiLResMk() { return *m_query; }

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    // The program's preview shows the current letter through its type's
    // form (logged as a preview), not the list.
    void Preview() override;

    // Empties the filters (and applies the empty filter when asked).
    void ClearFilters(bool apply);
    // Shows the letters made on the day.
    void FilterByDate(const QDate& date);
    void OpenLetterById(int letterId);

    // Prints the current letter or every listed one (only those of partners
    // taking invoices by post or by fax when asked); the closing message
    // names the letters passed over. True when a letter was printed.
    bool OutputLetters(bool allRows, bool onlyPost = false, bool onlyFax = false);

    void btTrykiClick() { OutputLetters(false); }
    void btTrykiKoikClick() { OutputLetters(true); }
    void mnuPrindiPostitatavadClick() { OutputLetters(true, true, false); }
    void mnuPrindiFaksitavadClick() { OutputLetters(true, false, true); }
    void mnuSaadaEMailPDFClick();

    // The program's output of the letters' stock documents (printed with a
    // printed letter, attached to its e-mail when asked); without it they
    // are not offered.
    TMkLDokOutput LDokOutput;
    // The documents' e-mail module whose tag expansion fills the letters'
    // texts, as in the letter window; without it the texts go as written.
    ledger::doklog::TdmDokKirjad* DokKirjad = nullptr;
    // Mail options of the run (tests allow a login without TLS here).
    zq::net::SmtpOptions SmtpOptions;

private:
    void installFilterEdit(QLineEdit* edit);

    zq::ledger::TdmZQMainData& m_dm;
    TMeenutuskirjaAknad* m_aknad;
    zq::posting::print::TVormiTrykk* m_trykk;
    friend class TMkTrykkScope;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    QLineEdit* edKuupFilt = nullptr;
    zq::db::TEditBtn* edLResMkLiikFilt = nullptr;
    zq::db::TEditBtn* edPartnFilt = nullptr;
    QComboBox* cbArveEdastViisFilt = nullptr;
    QPushButton* btTryki = nullptr;
    QPushButton* btTrykiKoik = nullptr;
    QPushButton* btPDF = nullptr;
    QMenu* popPDFActions = nullptr;
};

// While it lives, the list prints and previews its letters through trykk;
// the printer before it (or none) comes back when it ends.
class TMkTrykkScope {
public:
    TMkTrykkScope(TfmLResProblMemod& list, zq::posting::print::TVormiTrykk& trykk)
        : m_list(list)
        , m_previous(list.m_trykk) {
        list.m_trykk = &trykk;
    }
    ~TMkTrykkScope() { m_list.m_trykk = m_previous; }
    TMkTrykkScope(const TMkTrykkScope&) = delete;
    TMkTrykkScope& operator=(const TMkTrykkScope&) = delete;

private:
    TfmLResProblMemod& m_list;
    zq::posting::print::TVormiTrykk* m_previous;
};

} // namespace zq::warehouse
