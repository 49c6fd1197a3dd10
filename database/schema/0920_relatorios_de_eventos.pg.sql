-- fnSomaMeses(date, months): the date-time `months` calendar months later (earlier when negative),
-- the day clipped to the last day of a shorter month. The embedded database runs the same function
-- in C++ (database/functions).
CREATE OR REPLACE FUNCTION fnSomaMeses(d TIMESTAMP, n INTEGER) RETURNS TIMESTAMP LANGUAGE sql IMMUTABLE AS $$
  SELECT d + n * INTERVAL '1 month'
$$;
