-- fnRetornaDataComNomeDoMes(date): the date written with the month's name, "5 de março de 2024".
-- The embedded database has the same function in C++ (database/functions).
CREATE OR REPLACE FUNCTION fnRetornaDataComNomeDoMes(d TIMESTAMP) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN d IS NULL THEN NULL ELSE
    EXTRACT(DAY FROM d)::int::text || ' de ' ||
    (ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto','setembro','outubro',
           'novembro','dezembro'])[EXTRACT(MONTH FROM d)::int] || ' de ' || EXTRACT(YEAR FROM d)::int::text END
$$;
