#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <vector>

namespace zq::report {
class ReportDataSource;
}

namespace zq::designer {

// A dataset the print-data module offers the designer: its name, its
// fields and, for the preview, its rows.
struct DesignerDataSet {
    QString name;
    QStringList fields;
    zq::report::ReportDataSource* source = nullptr;
};

// The print-data module's datasets and their fields, in the module's order
// (not sorted). A field is dragged onto a band, or double-clicked to be
// placed by the next click on a band.
class TDesignerFieldList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDesignerFieldList(QWidget* parent = nullptr);
    void setDataSets(const std::vector<DesignerDataSet>& sets);
    // The item of a field, or nullptr.
    QTreeWidgetItem* fieldItem(const QString& dataSet, const QString& field) const;

Q_SIGNALS:
    void fieldChosen(const QString& dataSet, const QString& field);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

} // namespace zq::designer
