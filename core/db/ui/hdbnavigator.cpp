/*
 * Lines up ten tool buttons and turns a press on one into a call on the dataset that the data
 * source holds at that moment. The value of a TNavigateBtn doubles as the index into looks,
 * m_buttons and m_captions, so all of them share one order. Signals of the source run
 * updateButtons, which derives every enabled state from the dataset; a press runs btnClick, then
 * doAction, then updateButtons again. Nothing of the dataset is cached between these calls.
 */
#include "core/db/ui/hdbnavigator.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/util/exception_report.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace zq::db {
namespace {

// The glyph string is only a name, used for the object name and by glyphName; the picture shown is
// the style's icon for pixmap.
struct ButtonLook {
    const char* glyph;
    QStyle::StandardPixmap pixmap;
};

// Must stay in the order of TNavigateBtn: nbDelete is 5, so looks[5] has to be the delete entry. A
// missing entry would still compile and leave a null glyph at the end.
constexpr std::array<ButtonLook, NavigateBtnCount> looks{{
    {"dbn_FIRST", QStyle::SP_MediaSkipBackward},
    {"dbn_PRIOR", QStyle::SP_MediaSeekBackward},
    {"dbn_NEXT", QStyle::SP_MediaSeekForward},
    {"dbn_LAST", QStyle::SP_MediaSkipForward},
    {"dbn_INSERT", QStyle::SP_FileDialogNewFolder},
    {"dbn_DELETE", QStyle::SP_TrashIcon},
    {"dbn_EDIT", QStyle::SP_FileDialogDetailedView},
    {"dbn_POST", QStyle::SP_DialogApplyButton},
    {"dbn_CANCEL", QStyle::SP_DialogCancelButton},
    {"dbn_REFRESH", QStyle::SP_BrowserReload},
}};

} // namespace

THDBNavigator::THDBNavigator(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < NavigateBtnCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(looks[size_t(i)].glyph));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        layout->addWidget(b);
        m_buttons[size_t(i)] = b;
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        connect(b, &QToolButton::clicked, this, [this, i] { btnClick(TNavigateBtn(i)); });
    }
    // The navigator sits on its parent's background.
    setAutoFillBackground(false);
    // With no captions and no source yet, these two calls give every button its icon and disable
    // it.
    applyCaptions();
    updateButtons();
}

THDBNavigator::~THDBNavigator() = default;

QString THDBNavigator::glyphName(TNavigateBtn button) {
    return QString::fromLatin1(looks[size_t(button)].glyph);
}

QToolButton* THDBNavigator::button(TNavigateBtn button) const {
    return m_buttons[size_t(button)];
}

void THDBNavigator::setButtonVisible(TNavigateBtn b, bool visible) {
    // Visibility changes first because applyCaptions reads it: a hidden button is reset to its
    // icon and gets its caption back when it is shown again.
    button(b)->setVisible(visible);
    applyCaptions();
}

void THDBNavigator::setDataSource(DataSource* source) {
    // Without this, the previous source would go on triggering updates, and setting the same
    // source twice would run each update twice.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::stateChanged, this, &THDBNavigator::updateButtons)
                      << connect(source, &DataSource::scrolled, this, &THDBNavigator::updateButtons)
                      << connect(source, &DataSource::dataChanged, this, &THDBNavigator::updateButtons)
                      << connect(source, &DataSource::dataSetReplaced, this, &THDBNavigator::updateButtons);
    }
    updateButtons();
}

void THDBNavigator::setButtonCaptions(const QStringList& captions) {
    if (captions == m_captions)
        return;
    m_captions = captions;
    applyCaptions();
}

void THDBNavigator::applyCaptions() {
    for (int i = 0; i < NavigateBtnCount; ++i) {
        QToolButton* b = m_buttons[size_t(i)];
        const QString caption = i < m_captions.size() ? m_captions.at(i) : QString();
        // isHidden is true only for a button that is hidden itself. isVisible would also be false
        // while the whole navigator is not yet on screen, and captions set then would not appear.
        // With captions {"", "Back"}, button 0 keeps its icon, button 1 shows text, and buttons 2
        // to 9 lie past the list and keep icons.
        if (!caption.isEmpty() && !b->isHidden()) {
            b->setIcon(QIcon());
            b->setText(caption);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            b->setText(QString());
            b->setIcon(style()->standardIcon(looks[size_t(i)].pixmap, nullptr, b));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
}

void THDBNavigator::updateButtons() {
    // m_source turns null by itself when the source is destroyed. A non-null ds therefore implies
    // a live source, which the next line relies on.
    DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    const bool active = ds && ds->isActive() && m_source->isEnabled();
    const bool editing = active && ds->isEditing();
    const bool browse = active && !editing;
    const bool canModify = active && ds->canModify();
    // A dataset at both ends at once counts as having no rows. Without an active dataset, empty,
    // atStart and atEnd all come out true, so they can only disable buttons.
    const bool empty = !active || (ds->bof() && ds->eof());
    const bool atStart = !active || ds->bof();
    const bool atEnd = !active || ds->eof();
    button(TNavigateBtn::nbFirst)->setEnabled(browse && !atStart);
    button(TNavigateBtn::nbPrior)->setEnabled(browse && !atStart);
    button(TNavigateBtn::nbNext)->setEnabled(browse && !atEnd);
    button(TNavigateBtn::nbLast)->setEnabled(browse && !atEnd);
    // Unlike Delete and Edit, Insert stays enabled while a record is being edited.
    button(TNavigateBtn::nbInsert)->setEnabled(canModify);
    button(TNavigateBtn::nbDelete)->setEnabled(browse && canModify && !empty);
    button(TNavigateBtn::nbEdit)->setEnabled(browse && canModify && !empty);
    button(TNavigateBtn::nbPost)->setEnabled(editing);
    button(TNavigateBtn::nbCancel)->setEnabled(editing);
    button(TNavigateBtn::nbRefresh)->setEnabled(browse);
}

void THDBNavigator::btnClick(TNavigateBtn b) {
    // Covers the handler as well as the action, since an exception must not escape into Qt's
    // signal delivery.
    try {
        bool go = true;
        if (BeforeClickAction)
            BeforeClickAction(*this, b, go);
        if (go)
            doAction(b);
    } catch (...) {
        zq::util::reportCurrentException();
    }
    // Also reached after an exception, so the buttons match whatever state the dataset was left
    // in.
    updateButtons();
}

void THDBNavigator::doAction(TNavigateBtn b) {
    // Fetched after BeforeClickAction has run, because the handler may have closed or replaced the
    // dataset. btnClick can also be called for a disabled button, so the check for an open dataset
    // is repeated here.
    DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isActive())
        return;
    switch (b) {
    case TNavigateBtn::nbFirst:
        ds->first();
        break;
    case TNavigateBtn::nbPrior:
        ds->prior();
        break;
    case TNavigateBtn::nbNext:
        ds->next();
        break;
    case TNavigateBtn::nbLast:
        ds->last();
        break;
    case TNavigateBtn::nbInsert:
        ds->insert();
        break;
    case TNavigateBtn::nbDelete:
        ds->deleteRecord();
        break;
    case TNavigateBtn::nbEdit:
        ds->edit();
        break;
    case TNavigateBtn::nbPost:
        ds->post();
        break;
    case TNavigateBtn::nbCancel:
        ds->cancel();
        break;
    case TNavigateBtn::nbRefresh:
        ds->refresh();
        break;
    }
}

} // namespace zq::db
