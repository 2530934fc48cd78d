#include "model/field.h"

void ComputeField(ResonatorModel& model, Picture& picture, const RowProgress& progress)
{
    ComputeFieldLiteral(model, picture, progress);
}
