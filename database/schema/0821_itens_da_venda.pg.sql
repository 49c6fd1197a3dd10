-- fnItensVenda(sale key): the items of a sale as one text, "NAME" or "2 x NAME" per item in the
-- order they were sold, separated by ', '; NULL for a sale without items. On SQLite the same
-- function is C++ (database/functions/fnItensVenda.cpp).
CREATE OR REPLACE FUNCTION fnItensVenda(p_idVenda BIGINT) RETURNS TEXT LANGUAGE sql STABLE AS $$
  SELECT string_agg(CASE WHEN IV.qtItem > 1 THEN IV.qtItem || ' x ' || TRIM(I.nmItem) ELSE TRIM(I.nmItem) END,
                    ', ' ORDER BY IV.idItemVenda)
    FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem
   WHERE IV.idVenda = p_idVenda
$$;
