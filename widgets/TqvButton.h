// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TqvButton: the custom-drawn panel button. One class serves as push button,
// toggle button (Alternative), member of an exclusive group (GroupIndex, Tag)
// and inert display cell (Activate and HasFocus false, no tab stop); which of
// these a button is follows from its properties alone. It may hold child
// widgets and paints its whole face itself.
//
// Creation order. Controls are made in code, parent first, then properties.
// The first time a button gets a parent, caption A becomes its object name,
// once in its life. Since the parent of TqvButton(parent) is set before the
// caller can set the object name, use TqvButton(name, parent), which names the
// button before giving it its parent; a button made without a parent takes its
// name caption when it is first reparented.
//
// Fonts and colours. Qt fonts carry no colour, so each font has a colour
// property beside it: Font()/FontColor() and PsFont()/PsFontColor(). Colours
// are colour values (see QvTypes.h).
//
// The form. The form of a button is its top-level window (when the button has
// a parent). A click stores ModalResult in the form's "modalResult" dynamic
// property; a QDialog form also gets it as its result, and a non-zero value
// closes a visible dialog with done(), as a modal result does. Group mates
// are the form's TqvButton descendants, depth first, each parent's children
// in creation order (findChildren; raise()/lower() reorder siblings, which
// changes only the order in which released mates repaint).
//
// Input as Qt delivers it:
// - Enter and Esc are offered to the window's buttons by one application
//   event filter before the focused widget sees them (QvDialogKeys.h).
// - The second press of a double click arrives as a press (it flips Push of
//   a toggle button) followed by the double-click event, which raises
//   OnDblClick and keeps the release from clicking; that press's OnMouseDown
//   therefore carries no ssDouble.
// - Pointer enter/leave of the button and of every descendant widget raise
//   OnMouseEnter/OnMouseLeave (event filters on the subtree). Qt holds a
//   pressed widget's leave back until the release, so Down then ends at the
//   release.
//
// Painting. The face is painted straight onto the window (the backing store
// double-buffers it); the pixel outline of the rounded frame is worked out
// once per size. A button that does not take its parent's colour starts each
// paint with the pen of a fresh surface, as FaceImage() does.
#include "widgets/QvTypes.h"
#include "widgets/TqvBtnCaption.h"
#include "widgets/TqvBtnImage.h"
#include <QByteArray>
#include <QFont>
#include <QPointer>
#include <QAction>
#include <QMenu>
#include <QRegion>
#include <QWidget>

class QPainter;

class TqvButton : public QWidget {
    Q_OBJECT
public:
    explicit TqvButton(QWidget *parent = nullptr);
    // Sets the object name before the parent, so the name caption rule holds.
    TqvButton(const QString &name, QWidget *parent);
    ~TqvButton() override;

    // ---- own properties ----
    TqvButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TqvButtonStyle value);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    bool Gradation() const { return m_gradation; }
    void SetGradation(bool value);
    TColor GradBeginColor() const { return m_gradBeginColor; }
    void SetGradBeginColor(TColor value);
    TColor GradEndColor() const { return m_gradEndColor; }
    void SetGradEndColor(TColor value);
    bool HasFocus() const { return m_hasFocus; }
    void SetHasFocus(bool value);
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }
    TqvBtnImage *Image() const { return m_image; }
    void SetImage(const QObject *value);
    TqvBtnCaption *CaptionA() const { return m_captionA; }
    void SetCaptionA(const QObject *value);
    TqvBtnCaption *CaptionB() const { return m_captionB; }
    void SetCaptionB(const QObject *value);
    int CaptionLineSpace() const { return m_captionLineSpace; }
    void SetCaptionLineSpace(int value);
    int CaptionTop() const { return m_captionTop; }
    void SetCaptionTop(int value);
    bool CaptionVertCenter() const { return m_captionVertCenter; }
    void SetCaptionVertCenter(bool value);
    TqvBtnFrameType FlatFrameType() const { return m_flatFrameType; }
    void SetFlatFrameType(TqvBtnFrameType value);
    bool Alternative() const { return m_alternative; }
    void SetAlternative(bool value) { m_alternative = value; }
    bool Push() const { return m_push; }
    void SetPush(bool value);
    const QFont &PsFont() const { return m_psFont; }
    void SetPsFont(const QFont &value) { m_psFont = value; }
    TColor PsFontColor() const { return m_psFontColor; }
    void SetPsFontColor(TColor value) { m_psFontColor = value; }
    TColor PsGradBeginColor() const { return m_psGradBeginColor; }
    void SetPsGradBeginColor(TColor value) { m_psGradBeginColor = value; }
    TColor PsGradEndColor() const { return m_psGradEndColor; }
    void SetPsGradEndColor(TColor value) { m_psGradEndColor = value; }
    TColor PsColor() const { return m_psColor; }
    void SetPsColor(TColor value) { m_psColor = value; }
    const QByteArray &PartsName() const { return m_partsName; }
    void SetPartsName(const QByteArray &value) { m_partsName = value; }
    bool Activate() const { return m_activate; }
    void SetActivate(bool value) { m_activate = value; }
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value) { m_groupIndex = value; }
    const QByteArray &On_cmd() const { return m_onCmd; }
    void SetOn_cmd(const QByteArray &value) { m_onCmd = value; }
    const QByteArray &Off_cmd() const { return m_offCmd; }
    void SetOff_cmd(const QByteArray &value) { m_offCmd = value; }
    const QByteArray &On_textA() const { return m_onTextA; }
    void SetOn_textA(const QByteArray &value) { m_onTextA = value; }
    const QByteArray &On_textB() const { return m_onTextB; }
    void SetOn_textB(const QByteArray &value) { m_onTextB = value; }
    const QByteArray &Off_textA() const { return m_offTextA; }
    void SetOff_textA(const QByteArray &value) { m_offTextA = value; }
    const QByteArray &Off_textB() const { return m_offTextB; }
    void SetOff_textB(const QByteArray &value) { m_offTextB = value; }
    bool Chg_text() const { return m_chgText; }
    void SetChg_text(bool value) { m_chgText = value; }
    const QString &ImageFile() const { return m_imageFile; }
    // Loads a BMP, JPEG or PNG file (by extension, any letter case) into
    // Image()->Picture(). Throws EqvImageError when the file cannot be read or
    // decoded; ImageFile() then holds the name and the picture is unchanged.
    void SetImageFile(const QString &value);
    int Led_Size() const { return m_ledSize; }
    void SetLed_Size(int value) { m_ledSize = value; }
    TColor Led_OnColor() const { return m_ledOnColor; }
    void SetLed_OnColor(TColor value) { m_ledOnColor = value; }
    TColor Led_OffColor() const { return m_ledOffColor; }
    void SetLed_OffColor(TColor value) { m_ledOffColor = value; }

    // ---- inherited properties ----
    // Color is ignored while Gradation is true. With ParentColor true the
    // colour is the parent button's Color (or the parent's window colour) and
    // the face is drawn straight onto the window.
    TColor Color() const;
    void SetColor(TColor value); // switches ParentColor off
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);
    const QFont &Font() const { return font(); }
    void SetFont(const QFont &value); // switches ParentFont off
    // With ParentFont true the colour is that of a parent button's font.
    TColor FontColor() const;
    void SetFontColor(TColor value); // switches ParentFont off
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool value);
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    // TabStop true gives Qt::TabFocus; clicks take the focus only through
    // HasFocus. setFocusPolicy(Qt::NoFocus) works as TabStop false too.
    bool TabStop() const;
    void SetTabStop(bool value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &value) { setToolTip(value); }
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    // A linked action runs on the plain click unless OnClick is connected.
    QAction *Action() const { return m_action; }
    void SetAction(QAction *action) { m_action = action; }

    // ---- state ----
    bool Down() const { return m_down; }
    bool NameCaptionSet() const { return m_nameCaptionSet; }
    static constexpr int CornerSize() { return 10; }
    // The form that Click writes the modal result to and searches for group
    // mates: the top-level window, or none when the button has no parent.
    QWidget *Form() const;

    // ---- operations ----
    void Click();
    // What a left click does, without the pointer (the accessible press
    // action): a toggle button flips Push, then Click runs.
    void PressClick();
    static TShiftState CurrentShiftState();
    // Dialog key rule for Enter and Esc: runs Click and returns true when
    // the button takes the key.
    bool DialogKey(int key, Qt::KeyboardModifiers modifiers);
    // Invalidates and paints at once (just invalidates while painting, or
    // while a TDeferPaint lives).
    void Repaint();
    // While one lives (on the GUI thread), every button's Repaint only
    // invalidates: a change that touches many buttons at once (the seven
    // digits and the selectors of one status line) paints each of them once,
    // at the next paint cycle.
    class TDeferPaint {
    public:
        TDeferPaint() { ++s_deferPaint; }
        ~TDeferPaint() { --s_deferPaint; }
        TDeferPaint(const TDeferPaint &) = delete;
        TDeferPaint &operator=(const TDeferPaint &) = delete;
    };
    // Invalidates; paints in the next paint cycle.
    void Invalidate() { update(); }

    // ---- painting ----
    // The face composed off-screen: a W x H image with PaintFace run on it,
    // the same pixels a paint puts on the window when ParentColor is false.
    QImage FaceImage();
    void PaintFace(QPainter &canvas);
    void DrawGradient(QPainter &canvas);
    void DrawImage(QPainter &canvas);
    void DrawCaption(QPainter &canvas, TqvBtnCaption *caption, int y);
    void DrawFrame(QPainter &canvas);
    void DrawFocusMark(QPainter &canvas);

    // Number of paint events handled, for tests of the repaint rules.
    int PaintCount() const { return m_paintCount; }

signals:
    void OnClick(TqvButton *sender);
    void OnDblClick(TqvButton *sender);
    void OnEnter(TqvButton *sender);
    void OnExit(TqvButton *sender);
    void OnKeyDown(TqvButton *sender, int key, TShiftState shift);
    void OnKeyPress(TqvButton *sender, const QString &text);
    void OnMouseDown(TqvButton *sender, Qt::MouseButton button, TShiftState shift, int x, int y);
    void OnMouseUp(TqvButton *sender, Qt::MouseButton button, TShiftState shift, int x, int y);
    void OnMouseMove(TqvButton *sender, TShiftState shift, int x, int y);
    void OnMouseEnter(TqvButton *sender, TShiftState shift, int x, int y);
    void OnMouseLeave(TqvButton *sender, TShiftState shift, int x, int y);
    void OnResize(TqvButton *sender);

protected:
    virtual void DoMouseEnter(TShiftState shift, int x, int y);
    virtual void DoMouseLeave(TShiftState shift, int x, int y);

    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void Init();
    void PlainClick();
    void LeftPress(bool secondOfDouble);
    void PointerEntered(const QEvent *e);
    void PointerLeft();
    void WatchSubtree(QObject *object);
    void UnwatchSubtree(QObject *object);
    void ParentChanged();
    void ApplyShape();
    void NotifyParentColorChanged();
    TColor FontColorOfParent() const;
    void SwitchCaptions();
    bool PushedLook() const { return m_alternative && m_push; }
    int PressedOffset() const { return (m_down && m_hasFocus) ? 1 : 0; }
    bool DisabledLook() const;

    TqvButtonStyle m_buttonStyle = bsNormal;
    bool m_cancel = false;
    bool m_gradation = true;
    TColor m_gradBeginColor = clWhite;
    TColor m_gradEndColor = clSilver;
    bool m_hasFocus = true;
    int m_modalResult = 0;
    TqvBtnImage *m_image = nullptr;
    TqvBtnCaption *m_captionA = nullptr;
    TqvBtnCaption *m_captionB = nullptr;
    int m_captionLineSpace = 4;
    int m_captionTop = 0;
    bool m_captionVertCenter = true;
    TqvBtnFrameType m_flatFrameType = bffFlat;
    bool m_alternative = false;
    bool m_push = false;
    QFont m_psFont;
    TColor m_psFontColor = clWindowText;
    TColor m_psGradBeginColor = clWhite;
    TColor m_psGradEndColor = clSilver;
    TColor m_psColor = clBtnFace;
    QByteArray m_partsName;
    bool m_activate = true;
    int m_groupIndex = 0;
    QByteArray m_onCmd, m_offCmd;
    QByteArray m_onTextA, m_onTextB, m_offTextA, m_offTextB;
    bool m_chgText = false;
    QString m_imageFile;
    int m_ledSize = 0;
    TColor m_ledOnColor = RgbColor(0, 128, 0);
    TColor m_ledOffColor = RgbColor(255, 0, 0);

    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TColor m_fontColor = clWindowText;
    bool m_parentFont = true;
    int m_tag = 0;
    QPointer<QMenu> m_popupMenu;
    QPointer<QAction> m_action;

    bool m_down = false;
    bool m_nameCaptionSet = false;
    bool m_shapeApplied = false;
    bool m_secondPressOfDouble = false;
    bool m_leftPressed = false;
    bool m_painting = false;
    static inline int s_deferPaint = 0;
    QRect m_faceRect;
    QColor m_windowPen = Qt::black; // the window surface's pen, kept between paints
    // Surface state while painting: the pen and the selected font.
    QColor m_pen = Qt::black;
    QFont m_curFont;
    TColor m_curFontColor = clWindowText;
    int m_paintCount = 0;
    // The outline pixels of the rounded frame and focus mark depend on the
    // size only; they are worked out again when the size changes.
    const QList<QRect> &FrameOutline(); // as rows of whole pixel runs
    const QList<QPoint> &FocusOutline();
    QSize m_outlineSize;
    QList<QRect> m_frameOutline;
    QList<QPoint> m_focusOutline;
};
