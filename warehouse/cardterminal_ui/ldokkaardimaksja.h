#pragma once

#include "warehouse/cardterminal/kaarditerminal.h"

#include <functional>
#include <memory>

class QPushButton;

namespace zq::stockdocs {
class TdmLDokDesktop;
class TfmLDokMDI;
} // namespace zq::stockdocs

namespace zq::cardterminal {

class TdmTshekiPrinterLadu;

// Hears that a stock document's card payment was made or cancelled.
class IKaardiMakseKuulaja {
public:
    virtual ~IKaardiMakseKuulaja() = default;
    // code: kKaardiMakseTehtud or kKaardiMakseTyhistatud.
    virtual void OnKaardiMakse(int code) = 0;
};

// A stock document as the card terminal's payer: what the card is to pay,
// the reference of its payments, its rows of L_MYYK_KAART in the engine's
// transaction, its receipts on the till's printer.
class TLDokKaardiMaksja : public IKaardiTerminaliKasutaja {
public:
    // makseViis: the payment method of a payment term (2 is card). kuulaja
    // (may be null) hears each payment made or cancelled; it outlives the
    // payer.
    TLDokKaardiMaksja(stockdocs::TdmLDokDesktop& engine, std::function<int(int makseTId)> makseViis,
                      IKaardiMakseKuulaja* kuulaja = nullptr);
    ~TLDokKaardiMaksja() override;

    TdmTshekiPrinterLadu* Printer = nullptr;

    zq::Decimal GetMakseSumma(QString& currency) override;
    void OnMakseTehtud() override;
    void OnMakseKatkestatud() override {}
    void OnMakseTyhistatud() override;
    QString GetTehinguViide() override;
    db::QueryDataSet* GetKaardiMaksed() override;
    void PrintKaardiTshekk(const QString& customer, const QString& merchant, bool payment) override;

private:
    stockdocs::TdmLDokDesktop& m_engine;
    std::function<int(int)> m_makseViis;
    IKaardiMakseKuulaja* m_kuulaja = nullptr;
    std::unique_ptr<db::QueryDataSet> m_rows;
};

// The event codes passed to IKaardiMakseKuulaja::OnKaardiMakse.
inline constexpr int kKaardiMakseTehtud = 1;
inline constexpr int kKaardiMakseTyhistatud = 2;

// The "Kaardimakse" button of a stock-document window, beside "Sobib": pays
// the open document through the terminal, its receipts on the printer when
// one is given; beside it "Tühista kaardimakse" reverses (or refunds) the
// document's card payment; the window's card-payment info ("?" beside the
// payment term) is answered by the terminal. The buttons and the payer live
// as long as the window; the terminal and the printer outlive it.
QPushButton* installKaardiMakseButton(stockdocs::TfmLDokMDI& window, TKaardiTerminal& terminal,
                                      std::function<int(int makseTId)> makseViis,
                                      TdmTshekiPrinterLadu* printer = nullptr);

} // namespace zq::cardterminal
