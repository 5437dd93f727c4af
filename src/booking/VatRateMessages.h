#pragma once

// Tells that a booking was calculated without VAT because no rate is known for its arrival day.
void tellCalculatedWithoutVat();
