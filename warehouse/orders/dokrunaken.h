#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QDate;

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::orders {

// The answer to a customer's requested delivery day that differs from the
// document date: Yes takes the requested day, No keeps the date, Cancel
// skips the partner row.
enum class TarneKuupaevAnswer { Yes, No, Cancel };

// The window of a batch that makes stock documents (the open-order runs and
// the consolidated invoices), given to the run when it is made: what the
// run asks the user and what it hands over. It outlives the run. The
// questions one kind of run alone asks have answers that leave the run as
// it is without them.
class TDokRunAken {
public:
    // An error of one document: true skips it and goes on, false stops.
    virtual bool RunError(const QString& message) = 0;
    // A window closed with its document not kept: true stops the batch.
    virtual bool RunAskStop() = 0;
    // A document the run did not confirm, for the user to confirm in its
    // window; the batch waits until that window reports it closed. The
    // window takes the engine (moves it out) once it shows the document;
    // missing: the mandatory entries it lacks. Raises when no window can
    // show it.
    virtual void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                   const QStringList& missing) = 0;
    // The batch ended; its summary.
    virtual void RunFinished(const QString& summary) = 0;
    // The open-order delivery: a customer wants another day (soovitud)
    // than the document date; by default the date stays.
    virtual TarneKuupaevAnswer RunAskTarneKuupaev(const QDate& soovitud, const QDate& dokKuup);
    // The consolidated invoices: sends a confirmed invoice as an e-invoice
    // in the mode, > 0 when sent; raises on failure. By default none is sent.
    virtual int RunSaadaEArve(int headId, int mode);
    // A mailing or e-invoice error of a document's output, shown while the
    // run goes on (the consolidated invoices give the text with its "VIGA
    // arve saatmisel e-postiga: " already, the open-order runs the bare
    // error for their windows to name); by default nobody is told.
    virtual void RunOutputError(const QString& message);

protected:
    ~TDokRunAken() = default;
};

} // namespace zq::orders
