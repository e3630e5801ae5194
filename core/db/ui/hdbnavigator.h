#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace zq::db {

class DataSource;

enum class TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
inline constexpr int NavigateBtnCount = 10;

class THDBNavigator;
// BeforeClickAction: the handler clears doAction to stop the button's action.
using TBeforeNavClick = std::function<void(THDBNavigator& sender, TNavigateBtn button, bool& doAction)>;

// A row of buttons that moves through and edits the dataset of a data
// source. Every press (a click or btnClick) asks BeforeClickAction once and
// acts only when the handler left doAction set. A button shows the line of
// ButtonCaptions at its index as its caption when that line is not empty,
// else its standard glyph. Buttons are enabled as the dataset's state allows.
class THDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit THDBNavigator(QWidget* parent = nullptr);
    ~THDBNavigator() override;

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);

    const QStringList& buttonCaptions() const { return m_captions; }
    void setButtonCaptions(const QStringList& captions);

    TBeforeNavClick BeforeClickAction;

    QToolButton* button(TNavigateBtn button) const;
    // The name of the glyph a button without caption shows ("dbn_FIRST" ...).
    static QString glyphName(TNavigateBtn button);
    void setButtonVisible(TNavigateBtn button, bool visible);

    // Presses a button from code: the same question and action as a click.
    void btnClick(TNavigateBtn button);

private:
    void doAction(TNavigateBtn button);
    void applyCaptions();
    void updateButtons();

    QPointer<DataSource> m_source;
    QStringList m_captions;
    std::array<QToolButton*, NavigateBtnCount> m_buttons{};
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zq::db
