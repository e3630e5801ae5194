#pragma once

#include <QFont>

#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QTableView;
class QVBoxLayout;

namespace zq::db {
class DataSet;
class DataSetModel;
class DataSource;
class Field;
class THDBNavigator;
enum class TNavigateBtn;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}
namespace zq::ui {
class KindLookup;
struct TWindowServices;
} // namespace zq::ui
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::artdetails {
class TdmArtDetails;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}
namespace zq::ledger::pakmat {
class TdmPakendiMaterjalid;
}

namespace zq::registers {

// What the item card's pages use of the program: the lookup broker their
// choosers ask (none: a chooser finds nothing), the main data module's date
// picker (none: no picker), and the detail modules made beside the warehouse
// main data module (a page whose module is missing does not open). The card
// makes one set from its own services for the pages it holds; the item-group
// lists make one for the group window they open.
struct TArtikkelPageModules {
    zq::ui::KindLookup* dmOtsija = nullptr;
    zq::maindata::TdmMainData* dmMainData = nullptr;
    zq::ledger::artdetails::TdmArtDetails* dmArtDetails = nullptr;
    zq::ledger::pakmat::TdmPakendiMaterjalid* dmPakendiMaterjalid = nullptr;
    zq::ledger::artvar::TdmArtVar* dmArtVar = nullptr;
};

// The pages' set out of a window's services.
TArtikkelPageModules artikkelPageModulesOf(const zq::ui::TWindowServices& services);

// One page of the item card: a detail list of the item row of
// TdmLaduMainData::quArtiklid. The card makes its tabs from these and
// calls pageShown() when a page comes to the front; the page opens its
// dataset(s) then, the first time only.
class TArtikkelCardPage : public QWidget {
    Q_OBJECT
public:
    TArtikkelCardPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md, QWidget* parent);
    ~TArtikkelCardPage() override;

    virtual void pageShown() = 0;
    // The tab's caption (with its accelerator).
    virtual QString pageCaption() const = 0;

protected:
    // A row's font: the list's drawing of struck-out or foreign rows.
    using TRowFont = std::function<void(int row, QFont& font)>;
    // Fields whose cells get the ellipsis button; the button runs onButton
    // with the field's name (through the slot guard).
    struct TGridButtons {
        QStringList fields;
        std::function<void(const QString& field)> onButton;
    };

    void openOnce(zq::db::DataSet& ds);
    QTableView* makeGrid(zq::db::DataSet& ds, const QString& name, const QStringList& fields, bool readOnly,
                         TGridButtons buttons = {}, TRowFont rowFont = {});
    // A navigator with the captions at the buttons' places; the buttons not
    // listed are hidden.
    zq::db::THDBNavigator*
    makeNavigator(zq::db::DataSet& ds, const QString& name,
                  const std::vector<std::pair<zq::db::TNavigateBtn, QString>>& buttons);
    // The program's lookup of a kind: the key chosen (its name in name),
    // empty when cancelled or when the program has no lookup.
    QString lookupKind(int kind, const QString& text, QString* name = nullptr);
    // The cell of the field in the grid's current row, for moving the cursor
    // there.
    void focusCell(QTableView* grid, const QString& field);
    // The value a model row shows for a field (also rows not current).
    static QVariant rowValue(zq::db::DataSet& ds, int row, const QString& field);

    const TArtikkelPageModules m_modules;
    zq::ledger::TdmLaduMainData& m_md;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace zq::registers
