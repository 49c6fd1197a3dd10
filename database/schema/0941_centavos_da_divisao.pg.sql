-- fnCentavosDaDivisao(valor, divisor): valor ÷ divisor in whole cents, rounded half away from zero
-- (an invoice's share of its payment's documents). NULL in, NULL out. The embedded database runs the
-- same function in C++.
CREATE OR REPLACE FUNCTION fnCentavosDaDivisao(v NUMERIC, n BIGINT) RETURNS BIGINT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CAST(ROUND($1 * 100 / $2) AS BIGINT)
$$;
