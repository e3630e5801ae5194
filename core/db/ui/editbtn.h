#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QString>

namespace zq::db {

class DataSource;
class LineEditBinding;

// A one-line edit with a button inside its frame, at the right (at the left
// for right-to-left text). The button is a strip as wide as a vertical scroll
// bar of the style; it carries the image ImageIndex of Images when both are
// set, else the caption "...". A click on the button, Ctrl+Enter and Alt+Down
// emit btnClick; a press that began on the button raises it only when the
// mouse is released inside the button.
class TEditBtn : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditBtn(QWidget* parent = nullptr);

    const QList<QIcon>& images() const { return m_images; }
    void setImages(const QList<QIcon>& images);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    // The button in widget coordinates.
    QRect buttonRect() const { return m_buttonRect; }
    bool isButtonDown() const { return m_buttonDown; }
    bool isButtonHot() const { return m_buttonHot; }
    QString btnCaption() const { return m_btnCaption; }

Q_SIGNALS:
    // OnBtnClick.
    void btnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutButton();
    int buttonWidth() const;
    void setHot(bool hot);

    QString m_btnCaption = QStringLiteral("...");
    bool m_buttonDown = false;
    bool m_buttonHot = false;
    QRect m_buttonRect;
    bool m_tracking = false;
    QList<QIcon> m_images;
    int m_imageIndex = -1;
};

// The button edit on a dataset field (a line-edit binding of its own).
// KeyFieldName is kept for the form's code; the control does not use it.
class TDBEditBtn : public TEditBtn {
    Q_OBJECT
public:
    explicit TDBEditBtn(QWidget* parent = nullptr);
    ~TDBEditBtn() override;

    void setDataField(DataSource* source, const QString& fieldName);
    LineEditBinding* binding() const { return m_binding; }
    const QString& keyFieldName() const { return m_keyFieldName; }
    void setKeyFieldName(const QString& name) { m_keyFieldName = name; }

private:
    LineEditBinding* m_binding = nullptr;
    QString m_keyFieldName;
};

} // namespace zq::db
