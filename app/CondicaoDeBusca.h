#pragma once
// The search condition of the lists: a column contains a typed text anywhere, accents and case
// ignored. The text is bound as the named parameter, never written into the SQL.
#include <QString>

// "fnSemAcento(<coluna as text>) LIKE '%' || fnSemAcento(:<parametro>) || '%'".
QString CondicaoContem(const QString& coluna, const QString& parametro);

// "... LIKE fnSemAcento(:<parametro>) || '%'": the column starts with the text.
QString CondicaoComecaCom(const QString& coluna, const QString& parametro);
// The column, without trailing blanks, equals the text whole.
QString CondicaoIgual(const QString& coluna, const QString& parametro);
