/*
 * Registers the label with SetText callable by name, and passes its text settings to the visitor
 * after the base graphic's fields.
 */
#include "engine/ui/text.h"

#include "engine/core/registry.h"

namespace engine {

LH_REGISTER_COMPONENT(Text, t) { t.method("SetText", &Text::SetText); }

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
    v("supportRichText", supportRichText);
    v("lineSpacing", lineSpacing);
}

}  // namespace engine
