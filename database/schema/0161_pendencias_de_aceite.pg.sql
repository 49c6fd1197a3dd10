-- fnSomaDias(date, days): the date-time `days` days later (earlier when negative). The embedded
-- database runs the same function in C++.
CREATE OR REPLACE FUNCTION fnSomaDias(d TIMESTAMP, n INTEGER) RETURNS TIMESTAMP LANGUAGE sql IMMUTABLE AS $$
  SELECT d + n * INTERVAL '1 day'
$$;
