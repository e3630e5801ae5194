#pragma once

#include "warehouse/orders/vajaostutell.h"
#include "warehouse/orders_ui/fmorderrunwindow.h"
#include "warehouse/orders_ui/fmvolastellimused.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QPushButton;
class QSplitter;
class QTableView;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db

namespace zq::orders {

class TVajaOstuTellRun;
class TVajaPartnerModel;
class TVajaArtikkelModel;

// "Vajalikud ostutellimused": per main supplier what must be ordered so
// that stock covers the items' minimum stock and the open sales orders,
// after the open purchase orders; and the purchase orders made from it
// ("Tellimus kõigile", "Tellimus ühele") through TVajaOstuTellRun. It takes
// the open-orders window's services and host.
class TfmVajaOstuTell : public TfmOrderRunWindow {
    Q_OBJECT
public:
    TfmVajaOstuTell(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                    TVolasTellimusedHost& host, QWidget* owner);
    ~TfmVajaOstuTell() override;

    // The search of the filter panel ("Otsi", Enter in a filter edit).
    void KoostaParing();
    // "Tellimus kõigile" (true) or "Tellimus ühele".
    void AlustaTellimusi(bool koigile);
    // A shown order's window closed with that document id.
    void DokumentSuletud(int tulemus);
    bool Running() const;

    QString GetSaveSection() override;
    void RegisterSaveControls() override;
    void RefreshData() override;

    const TVajaOstuTell& Ettepanek() const { return m_ettepanek; }
    // Kept for the window's lifetime.
    QDateTime TellimuseKuup;
    QString TehLiikKood;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zq::db::TEditBtn *edArtHankija = nullptr, *edArtGrupp = nullptr, *edTarneTahtaegKuni = nullptr,
                     *edOmaLadu = nullptr;
    QCheckBox *cbAinultTellimistVajavad = nullptr, *cbKoikLaod = nullptr;
    QPushButton *btOtsi = nullptr, *btPuhasta = nullptr, *btArvedKoigile = nullptr,
                *btArvePartnerile = nullptr;
    QTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QSplitter* gridSplitter = nullptr;

    QWidget* buildFilterPanel();
    VajaOstuTellFilter readFilter();
    void showLists();
    void partnerChanged();
    void btPuhastaClick();
    // The run (fmvajaostutell_run.cpp).
    bool chooseTehLiik();
    bool askParams(bool& kinnitaKohe, TArveValjundSeaded& seaded, std::unique_ptr<TArveValjund>& valjund);
    // The batch's questions: stop after an order not kept, the order in the
    // stock-document window (the batch goes on when that window has closed,
    // with the document id when it stayed), the summary at the end.
    bool RunAskStop() override;
    // A mailing error of the run's output, shown while the run goes on.
    void RunOutputError(const QString& message) override;
    void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                           const QStringList& missing) override;
    void RunFinished(const QString& summary) override;
    void LopetaTellimused(const QString& summary);

    TVajaOstuTell m_ettepanek;
    TVajaPartnerModel* m_partnerid = nullptr;
    TVajaArtikkelModel* m_artiklid = nullptr;
    std::unique_ptr<TVajaOstuTellRun> m_run;
    bool m_mitmeTehLiigiga = false;
};

} // namespace zq::orders
