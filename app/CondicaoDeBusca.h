#pragma once
// The search condition of the lists: a column contains a typed text anywhere, accents and case
// ignored. The text is bound as the named parameter, never written into the SQL.
#include <QString>

// "fnSemAcento(<coluna as text>) LIKE '%' || fnSemAcento(:<parametro>) || '%'".
QString CondicaoContem(const QString& coluna, const QString& parametro);
