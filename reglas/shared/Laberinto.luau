-- The maze of the tank stage: walls as collision circles, doors that open by level, hills,
-- pools and geysers, spawn points and routes for bots. Everything follows from the format,
-- so the server and every client lay out the same maze without sending it.
-- Angles: a point at angle a and radius r is (r cos a, r sin a) in (x, z).
local Config = require(script.Parent.Config)

local Laberinto = {}

Laberinto.Plaza = 100 -- radius of the central plaza
Laberinto.Cresta = 190 -- ridge crossed only by a tunnel
Laberinto.Puerta = 268 -- distance of the side doors
Laberinto.Salida = 305 -- tank spawn radius
Laberinto.Cerro = 350 -- hill position
Laberinto.Ancho = 46 -- width of each door and of the tunnel
Laberinto.Bloque = 8 -- radius of a wall circle
Laberinto.Roca = 11 -- radius of a ridge circle
Laberinto.Paso = 9 -- spacing of circles
Laberinto.Alto = 24 -- wall height that covers shots
Laberinto.Abre = { 0.38, 0.68 } -- part of the stage at which door levels 1 and 2 open
Laberinto.Fuente = 16
Laberinto.Geiser = { radio = 15, cada = 7, dura = 2.4, cura = 5, sube = 18 }
Laberinto.Poza = 30
Laberinto.Montana = { radio = 56, alto = 17 }
Laberinto.Radio = Config.Arena.Radio

-- Door level open now (0, 1, 2) and whether the tank stage is being played (server side).
Laberinto.nivel = 0
Laberinto.activo = false

local CELDA = 40 -- grid cell of `cercanos`
local MARGEN = 20 -- a circle is listed in every cell its radius + this touches
local CERCA_PASO = 26 -- distance of a passage's points from the line they cross
local LLEGA = 14 -- a passage's near point counts as reached within this

local VACIO = table.freeze({})

-- Caches by door level, rebuilt when the layout changes.
local activosPorNivel = {}
local rejillaPorNivel = {}
local pasosPorNivel = {}

local function punto(r, a)
	return r * math.cos(a), r * math.sin(a)
end

-- Yaw (as in CFrame.Angles(0, giro, 0)) that looks from (x, z) along (dx, dz).
local function mirar(dx, dz)
	return math.atan2(-dx, -dz)
end

function Laberinto.armar(formato)
	formato = formato or 4
	local n = math.max(2, formato)
	local span = 2 * math.pi / n
	local L = Laberinto
	L.formato = formato
	L.n = n
	L.span = span
	L.salas = {}
	L.bloques = {}
	L.muros = {}
	L.tuneles = {}
	L.cerros = {}
	L.pozas = {}
	L.cascadas = {}
	L.geiseres = {}
	table.clear(activosPorNivel)
	table.clear(rejillaPorNivel)
	table.clear(pasosPorNivel)

	-- Each circle also says what it is (`tipo`: "fuente", "muro" or "roca"); `muros` keeps the
	-- wall lines in order for whoever draws them.
	local bloques = L.bloques
	local function circulo(x, z, radio, nivel, tipo, muro)
		local c = { x = x, z = z, radio = radio, nivel = nivel, tipo = tipo }
		table.insert(bloques, c)
		if muro then
			table.insert(muro.circulos, c)
		end
	end

	circulo(0, 0, L.Fuente, nil, "fuente")

	for k = 1, n do
		local a = (k - 0.5) * span + math.pi / 2
		local b = a + span / 2
		table.insert(L.salas, { angulo = a, borde = b })

		-- Side wall along the left border, with the side door at `Puerta`.
		local muro = { curvo = false, circulos = {} }
		table.insert(L.muros, muro)
		local i = 0
		while L.Plaza + i * L.Paso <= L.Radio do
			local r = L.Plaza + i * L.Paso
			local x, z = punto(r, b)
			circulo(x, z, L.Bloque, if math.abs(r - L.Puerta) <= L.Ancho / 2 then 1 else nil, "muro", muro)
			i += 1
		end

		-- Plaza wall across the room, with the plaza door on the axis.
		local arco = L.Plaza * span
		local desde = a - span / 2
		muro = { curvo = true, circulos = {} }
		table.insert(L.muros, muro)
		i = 0
		while i * L.Paso <= arco + 1e-9 do
			local s = i * L.Paso
			local x, z = punto(L.Plaza, desde + s / L.Plaza)
			circulo(x, z, L.Bloque, if math.abs(s - arco / 2) <= L.Ancho / 2 then 2 else nil, "muro", muro)
			i += 1
		end

		-- Ridge, leaving out its ends and the tunnel on the axis.
		arco = L.Cresta * span
		i = 1
		while i * L.Paso <= arco - L.Paso + 1e-9 do
			local s = i * L.Paso
			if math.abs(s - arco / 2) > L.Ancho / 2 then
				local x, z = punto(L.Cresta, desde + s / L.Cresta)
				circulo(x, z, L.Roca, nil, "roca")
			end
			i += 1
		end
		local tx, tz = punto(L.Cresta, a)
		table.insert(L.tuneles, { x = tx, z = tz, giro = mirar(-tx, -tz) })

		local hx, hz = punto(L.Cerro, a)
		local m = L.Montana
		table.insert(L.cerros, {
			x = hx,
			z = hz,
			radio = m.radio,
			alto = m.alto,
			esfera = (m.radio * m.radio + m.alto * m.alto) / (2 * m.alto),
		})

		local pa = a + 0.22 * span
		local px, pz = punto(L.Radio - 42, pa)
		table.insert(L.pozas, { x = px, z = pz, radio = L.Poza })
		local cx, cz = punto(L.Radio + 4, pa)
		table.insert(L.cascadas, { x = cx, z = cz, giro = mirar(-cx, -cz) })

		local gx, gz = punto(L.Puerta - 40, a - 0.2 * span)
		table.insert(L.geiseres, { x = gx, z = gz, desfase = k * 2.3 })
	end
end

-- Wall and door circles that still block at the open level (doors of a higher level).
function Laberinto.activos()
	local nivel = Laberinto.nivel
	local lista = activosPorNivel[nivel]
	if lista then
		return lista
	end
	lista = {}
	for _, c in Laberinto.bloques do
		if c.nivel == nil or c.nivel > nivel then
			table.insert(lista, c)
		end
	end
	activosPorNivel[nivel] = lista
	return lista
end

local function clave(cx, cz)
	return cx * 4096 + cz
end

-- The active circles whose radius + 20 touches the 40-stud cell of the point.
function Laberinto.cercanos(x, z)
	local nivel = Laberinto.nivel
	local rejilla = rejillaPorNivel[nivel]
	if not rejilla then
		rejilla = {}
		for _, c in Laberinto.activos() do
			local alcance = c.radio + MARGEN
			for cx = math.floor((c.x - alcance) / CELDA), math.floor((c.x + alcance) / CELDA) do
				for cz = math.floor((c.z - alcance) / CELDA), math.floor((c.z + alcance) / CELDA) do
					-- Distance from the circle's centre to the cell's square.
					local dx = math.max(cx * CELDA - c.x, 0, c.x - (cx + 1) * CELDA)
					local dz = math.max(cz * CELDA - c.z, 0, c.z - (cz + 1) * CELDA)
					if dx * dx + dz * dz <= alcance * alcance then
						local k = clave(cx, cz)
						local celda = rejilla[k]
						if not celda then
							celda = {}
							rejilla[k] = celda
						end
						table.insert(celda, c)
					end
				end
			end
		end
		rejillaPorNivel[nivel] = rejilla
	end
	return rejilla[clave(math.floor(x / CELDA), math.floor(z / CELDA))] or VACIO
end

-- Door level open at a fraction of the stage.
function Laberinto.nivelEn(parte)
	if parte >= Laberinto.Abre[2] then
		return 2
	elseif parte >= Laberinto.Abre[1] then
		return 1
	end
	return 0
end

-- Floor height: each hill is a spherical cap; the highest one wins.
function Laberinto.altura(x, z)
	local alto = 0
	for _, c in Laberinto.cerros do
		local dx, dz = x - c.x, z - c.z
		local d2 = dx * dx + dz * dz
		if d2 < c.radio * c.radio then
			local R = c.esfera
			alto = math.max(alto, math.sqrt(R * R - d2) + c.alto - R)
		end
	end
	return alto
end

-- The pool the point is in, or nil.
function Laberinto.agua(x, z)
	for _, p in Laberinto.pozas do
		local dx, dz = x - p.x, z - p.z
		if dx * dx + dz * dz < p.radio * p.radio then
			return p
		end
	end
	return nil
end

function Laberinto.chorro(geiser, t)
	return (t + geiser.desfase) % Laberinto.Geiser.cada < Laberinto.Geiser.dura
end

-- The geyser spouting over the point at time t, or nil.
function Laberinto.enGeiser(x, z, t)
	local radio = Laberinto.Geiser.radio
	for _, g in Laberinto.geiseres do
		local dx, dz = x - g.x, z - g.z
		if dx * dx + dz * dz < radio * radio and Laberinto.chorro(g, t) then
			return g
		end
	end
	return nil
end

-- Tank spawn: x, z and heading. The two sides of a room face each other across it; a side
-- of 0 (on the axis itself) faces the centre.
function Laberinto.salida(orden, lado)
	local L = Laberinto
	local sala = L.salas[(orden - 1) % L.n + 1]
	local x, z = punto(L.Salida, sala.angulo + lado * 0.3 * L.span)
	local tx, tz = punto(L.Salida, sala.angulo)
	local dx, dz = tx - x, tz - z
	if dx * dx + dz * dz < 1e-6 then
		dx, dz = -x, -z
	end
	return x, z, mirar(dx, dz)
end

-- Part of the floor: 0 the plaza; for room k, 2k - 1 inside the ridge and 2k outside.
function Laberinto.zona(x, z)
	local L = Laberinto
	local r2 = x * x + z * z
	if r2 < L.Plaza * L.Plaza then
		return 0
	end
	local a = (math.atan2(z, x) - math.pi / 2) % (2 * math.pi)
	local k = math.min(math.floor(a / L.span), L.n - 1) + 1
	if r2 < L.Cresta * L.Cresta then
		return 2 * k - 1
	end
	return 2 * k
end

-- Passages open at a level: { de, a, x1, z1 (in `de`), x2, z2 (in `a`) }, both ways.
local function pasos(nivel)
	local lista = pasosPorNivel[nivel]
	if lista then
		return lista
	end
	local L = Laberinto
	lista = {}
	local function unir(p, q, x1, z1, x2, z2)
		table.insert(lista, { de = p, a = q, x1 = x1, z1 = z1, x2 = x2, z2 = z2 })
		table.insert(lista, { de = q, a = p, x1 = x2, z1 = z2, x2 = x1, z2 = z1 })
	end
	for k, sala in L.salas do
		local a = sala.angulo
		local x1, z1 = punto(L.Cresta - CERCA_PASO, a)
		local x2, z2 = punto(L.Cresta + CERCA_PASO, a)
		unir(2 * k - 1, 2 * k, x1, z1, x2, z2)
		if nivel >= 1 then
			local siguiente = k % L.n + 1
			local giro = CERCA_PASO / L.Puerta
			x1, z1 = punto(L.Puerta, sala.borde - giro)
			x2, z2 = punto(L.Puerta, sala.borde + giro)
			unir(2 * k, 2 * siguiente, x1, z1, x2, z2)
		end
		if nivel >= 2 then
			x1, z1 = punto(L.Plaza + CERCA_PASO, a)
			x2, z2 = punto(L.Plaza - CERCA_PASO, a)
			unir(2 * k - 1, 0, x1, z1, x2, z2)
		end
	end
	pasosPorNivel[nivel] = lista
	return lista
end

-- Next waypoint from (x, z) toward (tx, tz) through the passages open now: the target itself
-- in the same part, nil when it cannot be reached.
function Laberinto.rumbo(x, z, tx, tz)
	local desde, hasta = Laberinto.zona(x, z), Laberinto.zona(tx, tz)
	if desde == hasta then
		return tx, tz
	end
	-- Breadth-first; `primero` keeps the first passage taken on the way to each part.
	local primero = { [desde] = false }
	local cola = { desde }
	local i = 1
	local lista = pasos(Laberinto.nivel)
	while cola[i] do
		local parte = cola[i]
		i += 1
		for _, p in lista do
			if p.de == parte and primero[p.a] == nil then
				primero[p.a] = primero[parte] or p
				if p.a == hasta then
					local paso = primero[p.a]
					local dx, dz = x - paso.x1, z - paso.z1
					if dx * dx + dz * dz > LLEGA * LLEGA then
						return paso.x1, paso.z1
					end
					return paso.x2, paso.z2
				end
				table.insert(cola, p.a)
			end
		end
	end
	return nil
end

Laberinto.armar(4)

return Laberinto
