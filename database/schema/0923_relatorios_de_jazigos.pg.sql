-- fn_SomenteNumeros(text): the digits of a text, in their order ('Q-12a3' gives '123', a text
-- without digits ''); NULL in, NULL out. The plot reports order plots by it. The embedded database
-- runs the same function in C++.
CREATE OR REPLACE FUNCTION fn_SomenteNumeros(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT regexp_replace($1, '[^0-9]', '', 'g')
$$;
