/*
 * Answers what the item cards ask of the warehouse program, through one hooks object made by the
 * factory function at the end. The default warehouse and the register mode are fetched through
 * callbacks at each use, so a changed setting counts at once. The windows and the lookup broker
 * are held by reference and must outlive the object.
 */
#include "warehouse/shell/varuna_itemcard.h"

#include "core/db/decimal.h"
#include "core/maindata/maindata.h"
#include "registers/fmartladukogused.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QApplication>
#include <QWidget>

namespace zq::warehouse {

// Spaces around the number are ignored: " 12 " gives 12, while "" and "12a" give -1. A negative
// number such as "-3" passes through as it is.
int defaultLaduIdOf(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? id : -1;
}

namespace {

// The warehouse program's side of the item cards.
class TVarunaItemCardHooks : public zq::registers::TArtikkelCardHooks {
public:
    TVarunaItemCardHooks(zq::ui::TWindowServices& windows, TdmOtsijaLadu& otsija,
                         std::function<QString()> defaultLadu, std::function<int()> registerMode)
        : m_windows(windows)
        , m_otsija(otsija)
        , m_defaultLadu(std::move(defaultLadu))
        , m_registerMode(std::move(registerMode)) {}

    QString DefaultLadu() override { return m_defaultLadu ? m_defaultLadu().trimmed() : QString(); }
    int DefaultLaduId() override { return defaultLaduIdOf(DefaultLadu()); }
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction* tr, int laduId) override {
        m_otsija.ShowArtLaojaagid(artId, tr, laduId);
    }
    // A closed window may still exist as a hidden widget, so only a visible one counts.
    bool ArtLaduKogusedOpen() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zq::registers::TfmArtLaduKogused*>(w) && w->isVisible())
                return true;
        return false;
    }
    bool EditArtLaduKogused(const QString& artId, const QString& nimi, const QString& yhik,
                            zq::Decimal& totalMin) override {
        // The window lives on the stack for one modal run, so its result has to be read before the
        // method returns.
        zq::registers::TfmArtLaduKogused list(m_windows, QApplication::activeWindow(),
                                              m_windows.dmMainData ? &m_windows.dmMainData->trBaasAndmed()
                                                                   : nullptr,
                                              false, m_registerMode ? m_registerMode() : 0);
        // The -1 of an unusable preference is raised to 0: "7" gives 7, "x" gives 0.
        list.DefaultOmaLaduId = std::max(0, defaultLaduIdOf(DefaultLadu()));
        list.AfterConstruction();
        list.SetArtikkel(artId, nimi, yhik);
        // The item's warehouses at once: OK takes the rows shown.
        list.RunQuery(false);
        // Cancelling leaves totalMin as the caller had it.
        if (list.exec() != QDialog::Accepted)
            return false;
        // A missing total becomes a default-made decimal, and the method still returns true.
        totalMin = list.ResultMinKogusTotal.value_or(zq::Decimal());
        return true;
    }

private:
    zq::ui::TWindowServices& m_windows;
    TdmOtsijaLadu& m_otsija;
    std::function<QString()> m_defaultLadu;
    std::function<int()> m_registerMode;
};

} // namespace

std::unique_ptr<zq::registers::TArtikkelCardHooks> makeItemCardHooks(zq::ui::TWindowServices& windows,
                                                                     TdmOtsijaLadu& otsija,
                                                                     std::function<QString()> defaultLadu,
                                                                     std::function<int()> registerMode) {
    return std::make_unique<TVarunaItemCardHooks>(windows, otsija, std::move(defaultLadu),
                                                  std::move(registerMode));
}

} // namespace zq::warehouse
