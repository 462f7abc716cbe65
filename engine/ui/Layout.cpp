/*
 * Stacks children in a column or a row by measuring each child's bounding box and shifting it to a
 * running cursor. The setters, adding or removing a child and a change of size all end in
 * doLayout, and a box runs it again at every visit. An Absolute layout returns from it at once and
 * leaves positions alone. The two box classes differ from the base only in the type they set and
 * the class they create.
 */
#include "engine/ui/Layout.h"

namespace engine {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

Layout* Layout::create(const Size& size) {
    Layout* layout = create();
    if (layout) layout->setContentSize(size);
    return layout;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels and pages are placed by their corner and let touches through to what they hold.
    setAnchorPoint({0, 0});
    setSwallowTouches(false);
    return true;
}

void Layout::setLayoutType(Type type) {
    type_ = type;
    doLayout();
}

void Layout::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void Layout::setSpacing(float spacing) {
    spacing_ = spacing;
    doLayout();
}

void Layout::addChild(Node* child, int localZOrder) {
    // The child must be in the list before the layout pass, or it would get no place.
    Widget::addChild(child, localZOrder);
    doLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    doLayout();
}

void Layout::onContentSizeChanged() { doLayout(); }

void Layout::visit(RenderContext& context, const AffineTransform& parentTransform,
                   bool parentDirty) {
    // Runs before the base visit, so children that changed size are already in place when they are
    // visited.
    if (type_ != Type::Absolute) doLayout();
    Widget::visit(context, parentTransform, parentDirty);
}

namespace {

// The offset along one axis that puts the interval [lo, hi] at the gravity's place in
// [0, extent].
float alignOffset(Layout::Gravity gravity, float lo, float hi, float extent, bool startIsHigh) {
    // With extent 100 and the interval [10, 30], Center gives 30, so it lands on [40, 60]. If the
    // start is the high end, Start gives 70 for [70, 100] and End gives -10 for [0, 20].
    switch (gravity) {
        case Layout::Gravity::Center: return extent / 2 - (lo + hi) / 2;
        case Layout::Gravity::Start: return startIsHigh ? extent - hi : -lo;
        case Layout::Gravity::End: return startIsHigh ? -lo : extent - hi;
    }
    return 0;
}

}  // namespace

void Layout::doLayout() {
    if (type_ == Type::Absolute) return;
    // Places are handed out in list order, so sorting has to come first.
    sortAllChildren();
    const Size& size = getContentSize();
    // Y grows upwards, so a column starts at its full height and counts down. With height 100,
    // spacing 5 and children 20 high, the tops are at 100 and 75.
    float cursor = type_ == Type::Vertical ? size.height : 0;
    for (Node* child : getChildren()) {
        // Working with the box and a relative shift means the child's anchor point needs no
        // separate handling.
        Rect box = child->getBoundingBox();
        Vec2 shift;
        if (type_ == Type::Vertical) {
            shift.y = cursor - box.getMaxY();
            shift.x = alignOffset(gravity_, box.getMinX(), box.getMaxX(), size.width, false);
            cursor -= box.size.height + spacing_;
        } else {
            shift.x = cursor - box.getMinX();
            shift.y = alignOffset(gravity_, box.getMinY(), box.getMaxY(), size.height, true);
            cursor += box.size.width + spacing_;
        }
        // A child already in place is not touched, so repeated passes cause no needless position
        // changes.
        if (shift.x != 0 || shift.y != 0) child->setPosition(child->getPosition() + shift);
    }
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    // Fields are copied without a layout pass; for a box, the next visit places the children.
    if (auto* layout = dynamic_cast<const Layout*>(model)) {
        type_ = layout->type_;
        gravity_ = layout->gravity_;
        spacing_ = layout->spacing_;
    }
}

// --- boxes -----------------------------------------------------------------------------------

VBox* VBox::create() { return createAutoreleased<VBox>(); }

VBox* VBox::create(const Size& size) {
    VBox* box = create();
    if (box) box->setContentSize(size);
    return box;
}

bool VBox::init() {
    if (!Layout::init()) return false;
    setLayoutType(Type::Vertical);
    return true;
}

// Creates the box class itself, so a clone keeps its class as well as its layout type.
Widget* VBox::createCloneInstance() const { return VBox::create(); }

HBox* HBox::create() { return createAutoreleased<HBox>(); }

HBox* HBox::create(const Size& size) {
    HBox* box = create();
    if (box) box->setContentSize(size);
    return box;
}

bool HBox::init() {
    if (!Layout::init()) return false;
    setLayoutType(Type::Horizontal);
    return true;
}

Widget* HBox::createCloneInstance() const { return HBox::create(); }

}  // namespace engine
