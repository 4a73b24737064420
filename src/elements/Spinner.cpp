/*
 * Contact is overridden with nothing, which leaves only SpinElement's turning.
 */
#include "elements/Spinner.h"

void Spinner::OnHit(engine::GameObject* /*collider*/) {}
