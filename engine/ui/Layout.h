// Layout containers: a plain panel that leaves its children where they are put, and boxes
// that stack their children in a column (VBox, from the top down) or a row (HBox, from the
// left), in the order they were added.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    enum class Type { Absolute, Vertical, Horizontal };
    // Where a child sits across the stacking direction: for a column left, centre or right;
    // for a row top, centre or bottom.
    enum class Gravity { Start, Center, End };

    static Layout* create();
    static Layout* create(const Size& size);
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return type_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    // Space between neighbours along the stacking direction.
    void setSpacing(float spacing);
    float getSpacing() const { return spacing_; }

    // Places the children now. Boxes also do it before every draw, so children that change
    // size later are placed again.
    void doLayout();

    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform,
               bool parentDirty) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onContentSizeChanged() override;

private:
    Type type_ = Type::Absolute;
    Gravity gravity_ = Gravity::Start;
    float spacing_ = 0;
};

// A column: the first child at the top.
class VBox : public Layout {
public:
    static VBox* create();
    static VBox* create(const Size& size);
    bool init() override;

protected:
    Widget* createCloneInstance() const override;
};

// A row: the first child on the left.
class HBox : public Layout {
public:
    static HBox* create();
    static HBox* create(const Size& size);
    bool init() override;

protected:
    Widget* createCloneInstance() const override;
};

}  // namespace engine
