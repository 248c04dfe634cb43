// The base of every window definition: an archived object that reads its areas, brushes,
// fonts, colours and child definitions from the definition file of its name.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class WindowDef : public Archivable {
public:
    virtual ~WindowDef() = default;
};

// The write operation of a definition class: definitions are read only, so a write reports
// the assertion "false" and writes nothing.
void ReportDefinitionWrite();

}  // namespace Zorv
