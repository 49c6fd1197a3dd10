#pragma once
// The search conditions of the lists: a column contains a typed text anywhere, or begins with it,
// accents and case ignored. The text is bound as the named parameter, never written into the SQL.
#include <QString>

// "fnSemAcento(<coluna as text>) LIKE '%' || fnSemAcento(:<parametro>) || '%'".
QString CondicaoContem(const QString& coluna, const QString& parametro);
// The column begins with the text: "fnSemAcento(<coluna>) LIKE fnSemAcento(:<parametro>) || '%'".
QString CondicaoComecaCom(const QString& coluna, const QString& parametro);
