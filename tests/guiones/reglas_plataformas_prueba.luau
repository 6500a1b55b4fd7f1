-- The lava floor's layout, plan and queries, on the game's own shared module. Two separate
-- worlds stand for the server and a client: they must compute the same plan.
local W = compilar("motor/mundo", getfenv())()
ponerMetaVector(W.metaVector)
local W2 = compilar("motor/mundo", getfenv())()
local Plataformas = W.requerir(W.compartido.Plataformas)
local Otra = W2.requerir(W2.compartido.Plataformas)
local C = Plataformas
local Lista = C.Lista

cierto(Plataformas ~= Otra, "dos mundos, dos módulos")

local function contar(tipo)
	local n = 0
	for _, p in Lista do
		if p.tipo == tipo then
			n += 1
		end
	end
	return n
end

-- Warning times of a plan, grouped: time → slabs.
local function turnos(plan)
	local porTiempo, tiempos = {}, {}
	for i, lista in plan do
		for _, a in lista do
			if porTiempo[a] == nil then
				porTiempo[a] = {}
				table.insert(tiempos, a)
			end
			table.insert(porTiempo[a], i)
		end
	end
	table.sort(tiempos)
	return tiempos, porTiempo
end

-- Every non-rock platform reaches every other through neighbours that pass `pasa`.
local function conexo(pasa)
	local inicio, total = nil, 0
	for i, p in Lista do
		if pasa(i) then
			total += 1
			inicio = inicio or i
		end
	end
	if inicio == nil then
		return true
	end
	local visto, cola = { [inicio] = true }, { inicio }
	local k = 1
	while k <= #cola do
		for _, j in Lista[cola[k]].vecinos do
			if not visto[j] and pasa(j) then
				visto[j] = true
				table.insert(cola, j)
			end
		end
		k += 1
	end
	return #cola == total
end

caso("la lista: 91 plataformas en columnas a lo largo de Z, a un Paso de sus vecinas", function()
	igual(#Lista, 91)
	for _, p in Lista do
		cerca(p.x, C.Paso * math.sqrt(3) / 2 * p.columna, 1e-9, "x de la columna")
		cierto(math.abs(p.z) <= C.largo(p.columna) + 1e-9, "dentro del largo de su columna")
		for _, j in p.vecinos do
			local o = Lista[j]
			cerca(math.sqrt((p.x - o.x) ^ 2 + (p.z - o.z) ^ 2), C.Paso, 1e-6, "vecina a un Paso")
		end
	end
	cerca(C.largo(0), 390, 1e-9)
	cerca(C.largo(3), 273, 1e-9)
end)

caso("el trazado por formato: carriles, crestas con su paso de agua y un campo sin cortes", function()
	for _, c in {
		-- { format, lanes, crest columns }
		{ 2, 1, { -3, 3 } },
		{ 4, 2, { 0 } },
		{ 8, 4, { -3, 0, 3 } },
	} do
		C.armar(c[1])
		local que = "formato " .. c[1]
		igual(C.Frentes, c[2], que)
		local cresta = {}
		for _, col in c[3] do
			cresta[col] = true
		end
		for _, p in Lista do
			if cresta[p.columna] then
				if math.abs(p.z) < 0.6 * C.Paso then
					igual(p.tipo, "agua", que .. ": el paso de la cresta")
					cierto(p.paso, que .. ": marcado como paso")
				else
					igual(p.tipo, "roca", que .. ": la cresta")
				end
			elseif c[1] == 8 then
				cierto(p.tipo ~= "roca", que .. ": un carril angosto no lleva rocas")
			end
			cierto(p.frente >= 1 and p.frente <= c[2], que .. ": carril válido")
		end
		cierto(contar("agua") > #c[3], que .. ": hay agua en los carriles")
		cierto(conexo(function(i)
			return Lista[i].tipo ~= "roca"
		end), que .. ": todo lo que no es roca se alcanza")
		-- Gates block until level 1, rocks always.
		local puertas = 0
		for _, r in C.Rocas do
			if r.puerta then
				puertas += 1
			end
		end
		igual(#C.rocasEn(0), contar("roca") + puertas, que .. ": nivel 0")
		igual(#C.rocasEn(1), contar("roca"), que .. ": nivel 1 abre las puertas")
		-- Spawns: in their lane, on the last slab of their column at their own end.
		for f = 1, C.Frentes do
			for k = 1, 2 do
				for _, lado in { 1, -1 } do
					local x, z = C.salida(f, k, lado)
					local i = C.donde(x, z)
					cierto(i ~= nil, que .. ": la salida está en el campo")
					igual(Lista[i].frente, f, que .. ": en su carril")
					igual(Lista[i].tipo, "losa", que .. ": sobre una losa")
					cierto(z * lado > 0, que .. ": en su lado")
				end
			end
		end
	end
	C.armar(4)
end)

caso("donde: el centro de cada plataforma es ella; el borde del campo es lava", function()
	C.armar(4)
	for i, p in Lista do
		igual(C.donde(p.x, p.z), i)
		igual(C.donde(p.x, p.z + C.Paso / 2), i, "el lado plano mira a las naves")
	end
	igual(C.donde(0, 420), 91, "el borde de la última losa aún es suyo")
	igual(C.donde(0, 436), nil, "más allá de la última losa")
	igual(C.donde(0, 2000), nil)
	local plan = C.plan(7, 4, 105)
	igual(C.pisa(plan, 0, 436, 10), false, "el borde no sostiene")
	local roca = nil
	for i, p in Lista do
		if p.tipo == "roca" then
			roca = i
		end
	end
	igual(C.pisa(plan, Lista[roca].x, Lista[roca].z, 10), false, "sobre una roca no se pisa")
end)

caso("el mismo plan en dos mundos con la misma semilla, otro con otra", function()
	for _, formato in { 2, 4, 8 } do
		C.armar(formato)
		Otra.armar(formato)
		local a, b = C.plan(123456, formato, 105), Otra.plan(123456, formato, 105)
		local c = C.plan(654321, formato, 105)
		local iguales, distinta = true, false
		for i = 1, #Lista do
			if #a[i] ~= #b[i] then
				iguales = false
			end
			for k, t in a[i] do
				if b[i][k] ~= t then
					iguales = false
				end
				if c[i][k] ~= t then
					distinta = true
				end
			end
			-- The same slab warns at the same second on both.
			for _, s in { 5, 20, 47.3, 90 } do
				igual(C.estado(a, i, s), Otra.estado(b, i, s), "el mismo estado")
			end
		end
		cierto(iguales, "formato " .. formato .. ": el mismo plan")
		cierto(distinta, "formato " .. formato .. ": otra semilla, otro plan")
	end
	C.armar(4)
end)

caso("el plan: turnos, tamaño de los grupos y solo losas", function()
	for _, c in {
		-- { format, group sizes of turns 1, 3, 4, 7, 8 and 11: one more every four turns;
		--   later turns may fall short when no more slabs can go without cutting the field }
		{ 2, { 6, 6, 7, 7, 8, 8 } },
		{ 4, { 7, 7, 8, 8, 9, 9 } },
		{ 8, { 8, 8, 9, 9, 10, 10 } },
	} do
		C.armar(c[1])
		local plan = C.plan(99, c[1], 105)
		local tiempos, porTiempo = turnos(plan)
		local que = "formato " .. c[1]
		igual(#tiempos, 25, que .. ": 25 turnos en 105 s")
		cerca(tiempos[1], C.Inicio, 1e-9, que .. ": el primero a los 4 s")
		local losas = contar("losa")
		for n, t in tiempos do
			cerca(t, C.Inicio + (n - 1) * C.Cada, 1e-9)
			local meta = math.min(C.Grupo[c[1]] + math.min(C.Maximo, n // C.Crece), losas // 4)
			cierto(#porTiempo[t] <= meta, que .. ": turno " .. n .. " no pasa de su meta")
			cierto(#porTiempo[t] <= losas // 4, que .. ": nunca más de un cuarto")
			for _, i in porTiempo[t] do
				igual(Lista[i].tipo, "losa", que .. ": solo las losas se hunden")
			end
		end
		for k, n in { 1, 3, 4, 7, 8, 11 } do
			igual(#porTiempo[tiempos[n]], c[2][k], que .. ": turno " .. n)
		end
	end
	C.armar(4)
end)

caso("el plan nunca deja a nadie sin salida ni parte lo firme", function()
	for _, formato in { 2, 4, 8 } do
		C.armar(formato)
		for semilla = 1, 6 do
			local plan = C.plan(semilla, formato, 105)
			local tiempos = turnos(plan)
			for _, t in tiempos do
				local s = t + 0.01
				local function firme(i)
					return Lista[i].tipo ~= "roca" and C.estado(plan, i, s) == "firme"
				end
				cierto(conexo(firme), `formato {formato}, semilla {semilla}, {t} s: lo firme sigue unido`)
				for i, p in Lista do
					if C.estado(plan, i, s) ~= "firme" then
						local vecina = false
						for _, j in p.vecinos do
							vecina = vecina or firme(j)
						end
						cierto(vecina, `formato {formato}, {t} s: la losa {i} tiene una vecina firme`)
					end
				end
			end
		end
	end
	C.armar(4)
end)

caso("los estados de una losa a cada lado de cada límite, y si se puede pisar", function()
	C.armar(4)
	local plan = C.plan(5, 4, 105)
	local i, a = nil, nil
	for k, lista in plan do
		if #lista > 0 then
			i, a = k, lista[1]
			break
		end
	end
	local p = Lista[i]
	local f = a + C.Vuelta * C.Cada
	local e = 1e-6
	for _, c in {
		-- { seconds, state, seconds left, standing }
		{ a - e, "firme", e, true },
		{ a + e, "avisa", C.Aviso - e, true },
		{ a + C.Aviso - e, "avisa", e, true },
		{ a + C.Aviso + e, "baja", C.Baja - e, true },
		{ a + C.Aviso + 0.6 * C.Baja - 0.001, "baja", 0.4 * C.Baja + 0.001, true },
		{ a + C.Aviso + 0.6 * C.Baja + 0.001, "baja", 0.4 * C.Baja - 0.001, false },
		{ a + C.Aviso + C.Baja + e, "lava", f - C.Sube - (a + C.Aviso + C.Baja) - e, false },
		{ f - C.Sube + e, "sube", C.Sube - e, false },
		{ f - 0.3 * C.Sube - 0.001, "sube", 0.3 * C.Sube + 0.001, false },
		{ f - 0.3 * C.Sube + 0.001, "sube", 0.3 * C.Sube - 0.001, true },
		{ f + e, "firme", nil, true },
	} do
		local estado, queda = C.estado(plan, i, c[1])
		igual(estado, c[2], `{c[1] - a} s tras el aviso`)
		if c[3] then
			cerca(queda, c[3], 1e-5, `lo que queda a {c[1] - a} s`)
		end
		igual(C.pisa(plan, p.x, p.z, c[1]), c[4], `se pisa a {c[1] - a} s`)
	end
	-- Rocks and water never warn: firm for ever.
	for k, q in Lista do
		if q.tipo ~= "losa" then
			igual(#plan[k], 0, "una " .. q.tipo .. " no se hunde")
			local estado, queda = C.estado(plan, k, 50)
			igual(estado, "firme")
			igual(queda, math.huge)
		end
	end
	cierto(C.agua(0, 0) == (Lista[C.donde(0, 0)].tipo == "agua"))
end)

caso("camino y refugio: solo por lo firme", function()
	C.armar(4)
	local plan = { }
	for i = 1, #Lista do
		plan[i] = {}
	end
	-- A lane 1 slab from one end to the other: the path moves one platform at a time.
	local desde = C.donde(C.salida(1, 1, 1))
	local hasta = C.donde(C.salida(1, 1, -1))
	local paso = C.camino(plan, desde, hasta, 0)
	cierto(paso ~= nil and paso ~= desde, "hay camino")
	cierto(table.find(Lista[desde].vecinos, paso) ~= nil, "el siguiente es una vecina")
	igual(C.camino(plan, desde, desde, 0), desde, "ya llegó")
	-- Sink every neighbour of the start: no path, and the refuge is not the start's neighbours.
	for _, j in Lista[desde].vecinos do
		plan[j] = { 0 }
	end
	igual(C.camino(plan, desde, hasta, C.Aviso + C.Baja + 0.5), nil, "rodeada de lava")
	local r = C.refugio(plan, Lista[desde].x, Lista[desde].z, C.Aviso + C.Baja + 0.5)
	igual(r, desde, "la propia, que sigue firme")
	plan[desde] = { 0 }
	r = C.refugio(plan, Lista[desde].x, Lista[desde].z, C.Aviso + C.Baja + 0.5)
	cierto(r ~= desde and Lista[r].tipo ~= "roca", "otra firme")
	igual(C.estado(plan, r, C.Aviso + C.Baja + 0.5), "firme")
end)

