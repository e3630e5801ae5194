#pragma once

#include <QTableWidget>

#include <functional>

namespace zq::designer {

// The properties of what is selected (one element, the current band, else
// the report) by name, with their values as text. A value typed into the
// grid is written back by name; one the object does not take is refused
// with a message naming the property, and the grid shows the stored value
// again.
class TDesignerPropertyGrid : public QTableWidget {
    Q_OBJECT
public:
    using Reader = std::function<QVariant(const QString& name)>;
    using Writer = std::function<bool(const QString& name, const QVariant& value)>;

    explicit TDesignerPropertyGrid(QWidget* parent = nullptr);

    void showObject(const QString& title, const QStringList& names, Reader read, Writer write);
    void refreshValues();
    // The row of a property, or -1.
    int rowOf(const QString& name) const;
    const QString& title() const { return m_title; }

Q_SIGNALS:
    // Before a value is written, and after it was taken.
    void aboutToChange();
    void propertyChanged(const QString& name);

private:
    void cellEdited(int row, int column);

    QString m_title;
    Reader m_read;
    Writer m_write;
    bool m_filling = false;
};

// The text a property value shows in the grid, and the value a typed text
// is written as (numbers with a point or a comma, yes/no words as bools).
QString propertyText(const QVariant& value);
QVariant propertyValueFromText(const QVariant& current, const QString& text);

} // namespace zq::designer
