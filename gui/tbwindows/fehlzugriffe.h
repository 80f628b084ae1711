// Failed tablebase probes as the user reads them: why a table gave no value
// in the metric in force, from what the library knows of its registration.
#pragma once

#include <QString>

namespace galdrik {

// "Tabelle fehlerhaft", "keine Tabelle für diese Klasse" or "Metrik nicht
// registriert" (in the language in force) for the table named ("kqkr").
QString FehlzugriffGrund(const QString& tabelle);

}  // namespace galdrik
