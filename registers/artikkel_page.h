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
namespace zq::ui {
struct TWindowServices;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// One page of the item card: a detail list of the item row of
// TdmLaduMainData::quArtiklid. The card makes its tabs from these and
// calls pageShown() when a page comes to the front; the page opens its
// dataset(s) then, the first time only.
class TArtikkelCardPage : public QWidget {
    Q_OBJECT
public:
    TArtikkelCardPage(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& md, QWidget* parent);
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

    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmLaduMainData& m_md;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace zq::registers
