#pragma once

#include "report/layout/font.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

namespace vorda::report {

class Pipeline;
class Group;

// Something printed inside a band. Lengths are millimetres from the band's
// top-left corner. Every property may be changed by a before-print handler; the
// engine reads them when the band prints.
class Element : public QObject {
    Q_OBJECT
public:
    explicit Element(const QString& name, QObject* parent = nullptr);

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setGeometry(double left, double top, double width, double height);
    void setLeft(double value) { left_ = value; }
    void setTop(double value) { top_ = value; }
    void setWidth(double value) { width_ = value; }
    void setHeight(double value) { height_ = value; }

    bool visible() const { return visible_; }
    void setVisible(bool value) { visible_ = value; }

    // Free for the template's own use (e.g. a loaded-once marker).
    int tag() const { return tag_; }
    void setTag(int value) { tag_ = value; }

    // Stretches to the band's printed height (boxes and rules "full band height").
    bool parentHeight() const { return parentHeight_; }
    void setParentHeight(bool value) { parentHeight_ = value; }

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    int tag_ = 0;
    bool parentHeight_ = false;
};

// Rectangle with an optional fill and an optional outline.
class Box : public Element {
    Q_OBJECT
public:
    using Element::Element;

    bool filled() const { return filled_; }
    void setFilled(bool value) { filled_ = value; }
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& value) { fillColor_ = value; }

    bool outlined() const { return outlined_; }
    void setOutlined(bool value) { outlined_ = value; }
    QColor outlineColor() const { return outlineColor_; }
    void setOutlineColor(const QColor& value) { outlineColor_ = value; }
    double outlineWeight() const { return outlineWeight_; }  // points
    void setOutlineWeight(double points) { outlineWeight_ = points; }

private:
    bool filled_ = true;
    QColor fillColor_ = Qt::white;
    bool outlined_ = true;
    QColor outlineColor_ = Qt::black;
    double outlineWeight_ = 0.75;
};

// A rule drawn along one edge of the element's box.
class Line : public Element {
    Q_OBJECT
public:
    enum class Position { Top, Bottom, Left, Right };
    using Element::Element;

    Position position() const { return position_; }
    void setPosition(Position value) { position_ = value; }
    double weight() const { return weight_; }  // points
    void setWeight(double points) { weight_ = points; }
    QColor color() const { return color_; }
    void setColor(const QColor& value) { color_ = value; }

private:
    Position position_ = Position::Top;
    double weight_ = 0.75;
    QColor color_ = Qt::black;
};

enum class Alignment { Left, Center, Right };

// What every printed text shares: font, colour, alignment, background, wrapping.
// Text is drawn from the top of its box.
class TextElement : public Element {
    Q_OBJECT
public:
    using Element::Element;

    const Font& font() const { return font_; }
    void setFont(const Font& value) { font_ = value; }
    void setFontSize(double points) { font_.size = points; }
    void setBold(bool value) { font_.bold = value; }
    QColor color() const { return font_.color; }
    void setColor(const QColor& value) { font_.color = value; }

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment value) { alignment_ = value; }

    // Invalid colour: transparent.
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& value) { background_ = value; }

    // Wrapped text grows its box downwards when the band grows with its content.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool value) { wordWrap_ = value; }

    // Data is always cut at its box; a caption only when marked so (one that
    // comes from a setting and must not run past the printable margin).
    bool cutAtBox() const { return cutAtBox_; }
    void setCutAtBox(bool value) { cutAtBox_ = value; }

private:
    Font font_;
    Alignment alignment_ = Alignment::Left;
    QColor background_;
    bool wordWrap_ = false;
    bool cutAtBox_ = false;
};

// Fixed caption.
class Text : public TextElement {
    Q_OBJECT
public:
    using TextElement::TextElement;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& value) { caption_ = value; }

private:
    QString caption_;
};

// What data fields and calculations share: a display format and blank-when-zero.
// Formats: dates as "dd/mm/yyyy", "dd/mm/yyyy h:nn:ss "; numbers as "#,0;-#,0",
// "0.00" (see display_format.h).
class FormattedText : public TextElement {
    Q_OBJECT
public:
    using TextElement::TextElement;

    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& value) { displayFormat_ = value; }
    bool blankWhenZero() const { return blankWhenZero_; }
    void setBlankWhenZero(bool value) { blankWhenZero_ = value; }

private:
    QString displayFormat_;
    bool blankWhenZero_ = false;
};

// A field of a pipeline's current row.
class DataField : public FormattedText {
    Q_OBJECT
public:
    using FormattedText::FormattedText;

    Pipeline* pipeline() const { return pipeline_; }
    const QString& dataField() const { return field_; }
    void setData(Pipeline* pipeline, const QString& fieldName) { pipeline_ = pipeline; field_ = fieldName; }

private:
    Pipeline* pipeline_ = nullptr;
    QString field_;
};

// Count or sum of a field over the detail rows of the report (or subreport)
// that holds it, restarted at each break of `resetGroup`, or once per run when
// there is none. Count counts the rows where the field is not null.
class Calculation : public FormattedText {
    Q_OBJECT
public:
    enum class Kind { Count, Sum };
    using FormattedText::FormattedText;

    Kind kind() const { return kind_; }
    void setKind(Kind value) { kind_ = value; }
    Pipeline* pipeline() const { return pipeline_; }
    const QString& dataField() const { return field_; }
    void setData(Pipeline* pipeline, const QString& fieldName) { pipeline_ = pipeline; field_ = fieldName; }
    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* group) { resetGroup_ = group; }
    // The running value lives in the generator's frame, not here: a
    // template is not written to while it is laid out.

private:
    Kind kind_ = Kind::Count;
    Pipeline* pipeline_ = nullptr;
    QString field_;
    Group* resetGroup_ = nullptr;
};

// Page numbering and the moment of printing.
class SystemValue : public FormattedText {
    Q_OBJECT
public:
    enum class Kind {
        PageNumber,         // "3"
        PageCount,          // "12"
        PageNumberOfCount,  // "Página 3 de 12"
        PrintDateTime,      // display format, default "dd/mm/yyyy hh:nn:ss"
        PrintDate,          // default "dd/mm/yyyy"
        PrintTime,          // default "hh:nn:ss"
    };
    using FormattedText::FormattedText;

    Kind kind() const { return kind_; }
    void setKind(Kind value) { kind_ = value; }

private:
    Kind kind_ = Kind::PageNumber;
};

// A picture; empty prints nothing.
class Image : public Element {
    Q_OBJECT
public:
    using Element::Element;

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& value) { picture_ = value; }
    // Stretched to the whole box (proportions kept only with keepAspect).
    bool stretch() const { return stretch_; }
    void setStretch(bool value) { stretch_ = value; }
    bool keepAspect() const { return keepAspect_; }
    void setKeepAspect(bool value) { keepAspect_ = value; }
    // Centred in the box when not filling it.
    bool center() const { return center_; }
    void setCenter(bool value) { center_ = value; }

private:
    QImage picture_;
    bool stretch_ = false;
    bool keepAspect_ = false;
    bool center_ = false;
};

} // namespace vorda::report
