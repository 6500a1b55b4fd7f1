-- The lava floor of stage 2: 91 hexagonal platforms, ridges of rock that split the field into
-- lanes, water, and the plan of which slabs sink when. The plan follows from a seed, the format
-- and the stage length alone, so the server and every client compute the same one.
local Plataformas = {}

local sqrt, abs, floor, ceil, min, max, huge = math.sqrt, math.abs, math.floor, math.ceil, math.min, math.max, math.huge

Plataformas.Paso = 78
Plataformas.Anillos = 5
Plataformas.Inicio = 4
Plataformas.Cada = 4.5
Plataformas.Aviso = 3.4
Plataformas.Baja = 0.7
Plataformas.Vuelta = 3
Plataformas.Sube = 2.4
Plataformas.Grupo = { [2] = 6, [4] = 7, [8] = 8 }
Plataformas.Crece = 4
Plataformas.Maximo = 4
Plataformas.Roca = 40
Plataformas.Frena = 0.35

local PASO = Plataformas.Paso
local ANILLOS = Plataformas.Anillos
local R32 = sqrt(3) / 2
local VECINO2 = (1.1 * PASO) ^ 2

-- Crest columns and the lanes (columns, spawn columns) by number of lanes.
local DISPOSICION = {
	[1] = { crestas = { -3, 3 }, frentes = { { columnas = { -2, -1, 0, 1, 2 }, salidas = { -1, 1 } } } },
	[2] = {
		crestas = { 0 },
		frentes = {
			{ columnas = { -5, -4, -3, -2, -1 }, salidas = { -2, -3 } },
			{ columnas = { 1, 2, 3, 4, 5 }, salidas = { 2, 3 } },
		},
	},
	[4] = {
		crestas = { -3, 0, 3 },
		frentes = {
			{ columnas = { -5, -4 }, salidas = { -4, -5 } },
			{ columnas = { -2, -1 }, salidas = { -1, -2 } },
			{ columnas = { 1, 2 }, salidas = { 1, 2 } },
			{ columnas = { 4, 5 }, salidas = { 4, 5 } },
		},
	},
}

-- The fixed list: position, column and axial key. Types, lanes and neighbours come from `armar`.
local Lista = {}
local porClave = {} -- q * 16 + r → index
for q = -ANILLOS, ANILLOS do
	for r = -ANILLOS, ANILLOS do
		if abs(q + r) <= ANILLOS then
			table.insert(Lista, {
				x = PASO * R32 * r,
				z = PASO * (q + r / 2),
				q = q,
				columna = r,
				vecinos = {},
				tipo = "losa",
				frente = 1,
				paso = false,
			})
			porClave[q * 16 + r] = #Lista
		end
	end
end
Plataformas.Lista = Lista
local N = #Lista

-- The six places around each platform, in order around it (0 where the field ends).
local ANILLO = { { 1, 0 }, { 1, -1 }, { 0, -1 }, { -1, 0 }, { -1, 1 }, { 0, 1 } }
for _, p in Lista do
	p.anillo = {}
	for k, d in ANILLO do
		local q, r = p.q + d[1], p.columna + d[2]
		local i = if abs(q) <= ANILLOS and abs(r) <= ANILLOS and abs(q + r) <= ANILLOS then porClave[q * 16 + r] else nil
		p.anillo[k] = i or 0
	end
end

Plataformas.formato = nil
Plataformas.Frentes = 1
Plataformas.Rocas = {}
Plataformas.Reparto = {}

function Plataformas.largo(columna)
	return PASO * (ANILLOS - abs(columna) / 2)
end

local function indice(q, r)
	if abs(q) > ANILLOS or abs(r) > ANILLOS or abs(q + r) > ANILLOS then
		return nil
	end
	return porClave[q * 16 + r]
end

-- Walkable neighbours of every platform for the current types.
local function enlazar()
	for i, p in Lista do
		table.clear(p.vecinos)
		if p.tipo ~= "roca" then
			for j, o in Lista do
				if j ~= i and o.tipo ~= "roca" and (p.x - o.x) ^ 2 + (p.z - o.z) ^ 2 < VECINO2 then
					table.insert(p.vecinos, j)
				end
			end
		end
	end
end

-- Platforms of a column nearest to z; at z = 0 of an odd column, both neighbours.
local function cercanas(columna, z)
	local mejor, dMejor = {}, huge
	for i, p in Lista do
		if p.columna == columna then
			local d = abs(p.z - z)
			if d < dMejor - 1e-6 then
				mejor, dMejor = { i }, d
			elseif abs(d - dMejor) <= 1e-6 then
				table.insert(mejor, i)
			end
		end
	end
	if #mejor > 1 and not (z == 0 and columna % 2 ~= 0) then
		-- A tie elsewhere goes to the platform farther from the centre.
		table.sort(mejor, function(a, b)
			return abs(Lista[a].z) > abs(Lista[b].z)
		end)
		return { mejor[1] }
	end
	return mejor
end

local function poner(columna, z, tipo)
	for _, i in cercanas(columna, z) do
		Lista[i].tipo = tipo
	end
end

-- Every non-rock platform reaches every other through neighbours.
local function unido()
	local inicio = nil
	local total = 0
	for i, p in Lista do
		if p.tipo ~= "roca" then
			total += 1
			inicio = inicio or i
		end
	end
	if inicio == nil then
		return true
	end
	local visto, cola, cabeza = { [inicio] = true }, { inicio }, 1
	while cabeza <= #cola do
		local p = Lista[cola[cabeza]]
		cabeza += 1
		for _, j in p.vecinos do
			if not visto[j] then
				visto[j] = true
				table.insert(cola, j)
			end
		end
	end
	return #cola == total
end

function Plataformas.armar(formato)
	formato = if Plataformas.Grupo[formato] then formato else 4
	if formato == Plataformas.formato then
		return
	end
	local frentes = max(1, floor(formato / 2))
	local d = DISPOSICION[frentes] or DISPOSICION[2]
	Plataformas.formato = formato
	Plataformas.Frentes = #d.frentes
	Plataformas.disposicion = d
	for _, p in Lista do
		p.tipo, p.frente, p.paso = "losa", 1, false
		for f, fr in d.frentes do
			if table.find(fr.columnas, p.columna) then
				p.frente = f
			end
		end
	end
	local esCresta = {}
	for _, c in d.crestas do
		esCresta[c] = true
		for _, p in Lista do
			if p.columna == c then
				if abs(p.z) < 0.6 * PASO then
					p.tipo, p.paso = "agua", true
				else
					p.tipo = "roca"
				end
			end
		end
	end
	enlazar()
	for _, fr in d.frentes do
		local cols = fr.columnas
		if #cols <= 2 then
			local c = cols[2] or cols[1]
			local l = Plataformas.largo(c)
			poner(c, 0.6 * l, "agua")
			poner(c, -0.6 * l, "agua")
		else
			for k = 2, #cols, 2 do
				local c = cols[k]
				if not esCresta[c] then
					local l = Plataformas.largo(c) * (if k % 4 == 2 then 0.38 else 0.7)
					local a, b = cercanas(c, l)[1], cercanas(c, -l)[1]
					if a and b and Lista[a].tipo == "losa" and Lista[b].tipo == "losa" then
						Lista[a].tipo, Lista[b].tipo = "roca", "roca"
						enlazar()
						if not unido() then
							Lista[a].tipo, Lista[b].tipo = "losa", "losa"
							enlazar()
						end
					end
				end
			end
		end
		poner(cols[ceil(#cols / 2)], 0, "agua")
		if #cols >= 4 then
			poner(cols[1], 0, "agua")
			poner(cols[#cols], 0, "agua")
		end
	end
	enlazar()
	local rocas = {}
	for _, p in Lista do
		if p.tipo == "roca" then
			table.insert(rocas, { x = p.x, z = p.z, radio = Plataformas.Roca })
		elseif p.paso then
			table.insert(rocas, { x = p.x, z = p.z, radio = Plataformas.Roca, puerta = 1 })
		end
	end
	Plataformas.Rocas = rocas
	Plataformas.Reparto = {}
end

-- Rock circles that block at a door level: rocks, and gates until their level opens.
function Plataformas.rocasEn(nivel)
	nivel = nivel or 0
	local lista = Plataformas.Reparto[nivel]
	if lista == nil then
		lista = {}
		for _, c in Plataformas.Rocas do
			if c.puerta == nil or c.puerta > nivel then
				table.insert(lista, c)
			end
		end
		Plataformas.Reparto[nivel] = lista
	end
	return lista
end

-- Spawn of place k of a lane at the end `lado` (the last slab of its spawn column).
function Plataformas.salida(frente, k, lado)
	local d = Plataformas.disposicion
	local fr = d.frentes[max(1, min(#d.frentes, frente or 1))]
	local columna = fr.salidas[((k or 1) - 1) % 2 + 1]
	return PASO * R32 * columna, (lado or 1) * Plataformas.largo(columna)
end

-- The platform under a point, or nil at the rim of the field.
function Plataformas.donde(x, z)
	local rc = x / (PASO * R32)
	local mejor, dMejor = nil, huge
	for r = floor(rc), floor(rc) + 1 do
		local qc = z / PASO - r / 2
		for q = floor(qc), floor(qc) + 1 do
			local i = indice(q, r)
			if i then
				local p = Lista[i]
				local d = (p.x - x) ^ 2 + (p.z - z) ^ 2
				if d < dMejor then
					mejor, dMejor = i, d
				end
			end
		end
	end
	if mejor == nil then
		return nil
	end
	local p = Lista[mejor]
	local dx, dz = abs(x - p.x), abs(z - p.z)
	local m = PASO / 2 + 2
	if dz <= m and dz / 2 + dx * R32 <= m then
		return mejor
	end
	return nil
end

function Plataformas.agua(x, z)
	local i = Plataformas.donde(x, z)
	return i ~= nil and Lista[i].tipo == "agua"
end

------------------------------------------------------------------------------------------------
-- The plan

-- Breadth-first walks reuse these arrays: a stamp per walk marks what was visited.
local marca, sello, cola = table.create(N, 0), 0, table.create(N, 0)

local function firmeVecino(firme, i)
	for _, j in Lista[i].vecinos do
		if firme[j] then
			return true
		end
	end
	return false
end

-- Taking platform i out cannot split the firm field when its firm neighbours form one unbroken
-- arc around it: they reach each other along the arc.
local function unArco(firme, i)
	local anillo = Lista[i].anillo
	local tramos = 0
	for k = 1, 6 do
		local j, antes = anillo[k], anillo[if k == 1 then 6 else k - 1]
		if j ~= 0 and firme[j] and not (antes ~= 0 and firme[antes]) then
			tramos += 1
		end
	end
	return tramos <= 1
end

-- Every firm platform reaches every other through firm neighbours.
local function conectado(firme, total)
	local inicio = nil
	for i = 1, N do
		if firme[i] then
			inicio = i
			break
		end
	end
	if inicio == nil then
		return true
	end
	sello += 1
	marca[inicio] = sello
	cola[1] = inicio
	local cabeza, fin = 1, 1
	while cabeza <= fin do
		local p = Lista[cola[cabeza]]
		cabeza += 1
		for _, j in p.vecinos do
			if firme[j] and marca[j] ~= sello then
				marca[j] = sello
				fin += 1
				cola[fin] = j
			end
		end
	end
	return fin == total
end

-- A plan in the making: one turn per call of `turno`, so it can be spread over frames.
local function empezarPlan(semilla, formato, dura)
	local c = {
		semilla = semilla,
		formato = formato,
		trazado = Plataformas.formato,
		dura = dura,
		azar = Random.new(semilla),
		grupo = Plataformas.Grupo[formato] or Plataformas.Grupo[4],
		avisos = table.create(N),
		ultimo = table.create(N, -2),
		losas = 0,
		n = 0,
		turnos = ceil(dura / Plataformas.Cada) + 1,
	}
	for i, p in Lista do
		c.avisos[i] = {}
		if p.tipo == "losa" then
			c.losas += 1
		end
	end
	return c
end

local firme, puntos = table.create(N, false), table.create(N, 0)
local candidatos, recientes, elegidos = {}, {}, {}
local function porPuntos(a, b)
	if puntos[a] ~= puntos[b] then
		return puntos[a] > puntos[b]
	end
	return a < b
end

-- One more turn; true once the plan is complete.
local function turno(c)
	if c.n >= c.turnos then
		return true
	end
	c.n += 1
	local n, ultimo, vuelta = c.n, c.ultimo, Plataformas.Vuelta - 1
	local total = 0
	table.clear(recientes)
	for i, p in Lista do
		firme[i] = p.tipo == "agua" or (p.tipo == "losa" and ultimo[i] < n - vuelta)
		if firme[i] then
			total += 1
		elseif p.tipo == "losa" then
			table.insert(recientes, i)
		end
	end
	table.clear(candidatos)
	for i, p in Lista do
		if p.tipo == "losa" then
			puntos[i] = n - ultimo[i] + c.azar:NextNumber() * 4
			table.insert(candidatos, i)
		end
	end
	table.sort(candidatos, porPuntos)
	local meta = min(c.grupo + min(Plataformas.Maximo, n // Plataformas.Crece), c.losas // 4)
	table.clear(elegidos)
	for _, k in candidatos do
		if #elegidos >= meta then
			break
		end
		if firme[k] then
			firme[k] = false
			local bien = firmeVecino(firme, k)
			if bien then
				for _, i in recientes do
					if not firmeVecino(firme, i) then
						bien = false
						break
					end
				end
			end
			if bien then
				for _, e in elegidos do
					if not firmeVecino(firme, e) then
						bien = false
						break
					end
				end
			end
			if bien and not unArco(firme, k) and not conectado(firme, total - #elegidos - 1) then
				bien = false
			end
			if bien then
				table.insert(elegidos, k)
			else
				firme[k] = true
			end
		end
	end
	local a = Plataformas.Inicio + (n - 1) * Plataformas.Cada
	for _, k in elegidos do
		ultimo[k] = n
		table.insert(c.avisos[k], a)
	end
	return c.n >= c.turnos
end

local guardado = nil -- the last plan, finished or in the making

local function es(c, semilla, formato, dura)
	return c ~= nil and c.semilla == semilla and c.formato == formato and c.trazado == Plataformas.formato and c.dura == dura
end

-- Starts a plan ahead of time; `avanzar` then computes it a turn at a time.
function Plataformas.preparar(semilla, formato, dura)
	if not es(guardado, semilla, formato, dura) then
		guardado = empezarPlan(semilla, formato, dura)
	end
end

-- One turn of the plan being prepared; true when there is nothing left to do.
function Plataformas.avanzar()
	return guardado == nil or turno(guardado)
end

-- The plan: per platform, the times it starts warning. Users must not change it: the server
-- and the client of one world are handed the same one.
function Plataformas.plan(semilla, formato, dura)
	if not es(guardado, semilla, formato, dura) then
		guardado = empezarPlan(semilla, formato, dura)
	end
	while not turno(guardado) do
	end
	return guardado.avisos
end

-- State of platform i at s seconds into the floor, and the seconds until it ends.
function Plataformas.estado(plan, i, s)
	local lista = plan and plan[i]
	if lista then
		local C = Plataformas
		for _, a in lista do
			if s < a then
				return "firme", a - s
			elseif s < a + C.Aviso then
				return "avisa", a + C.Aviso - s
			elseif s < a + C.Aviso + C.Baja then
				return "baja", a + C.Aviso + C.Baja - s
			end
			local f = a + C.Vuelta * C.Cada
			if s < f - C.Sube then
				return "lava", f - C.Sube - s
			elseif s < f then
				return "sube", f - s
			end
		end
	end
	return "firme", huge
end

-- Something to stand on at (x, z).
function Plataformas.pisa(plan, x, z, s)
	local i = Plataformas.donde(x, z)
	if i == nil then
		return false
	end
	local tipo = Lista[i].tipo
	if tipo == "roca" then
		return false
	elseif tipo == "agua" then
		return true
	end
	local e, queda = Plataformas.estado(plan, i, s)
	if e == "firme" or e == "avisa" then
		return true
	elseif e == "baja" then
		return queda > 0.4 * Plataformas.Baja
	elseif e == "sube" then
		return queda < 0.3 * Plataformas.Sube
	end
	return false
end

-- Next platform on a firm path from `desde` to `hasta` (the start itself when they match).
local previo = table.create(N, 0)
function Plataformas.camino(plan, desde, hasta, s)
	if desde == nil or hasta == nil then
		return nil
	end
	if desde == hasta then
		return desde
	end
	sello += 1
	marca[desde] = sello
	cola[1] = desde
	local cabeza, fin = 1, 1
	while cabeza <= fin do
		local i = cola[cabeza]
		cabeza += 1
		for _, j in Lista[i].vecinos do
			if marca[j] ~= sello and Plataformas.estado(plan, j, s) == "firme" then
				marca[j] = sello
				previo[j] = i
				if j == hasta then
					local k = j
					while previo[k] ~= desde do
						k = previo[k]
					end
					return k
				end
				fin += 1
				cola[fin] = j
			end
		end
	end
	return nil
end

-- The nearest firm non-rock platform.
function Plataformas.refugio(plan, x, z, s)
	local mejor, dMejor = nil, huge
	for i, p in Lista do
		if p.tipo ~= "roca" then
			local d = (p.x - x) ^ 2 + (p.z - z) ^ 2
			if d < dMejor and Plataformas.estado(plan, i, s) == "firme" then
				mejor, dMejor = i, d
			end
		end
	end
	return mejor
end

Plataformas.armar(4)

return Plataformas
