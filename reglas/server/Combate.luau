-- How each weapon and each zord blow finds what it hits. Damage itself goes through
-- Flotilla.danar (vehicles) and Flotilla.pegarRobot / pegarZona (giant robots).
-- Every attack returns its reload in seconds.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Armas = require(Compartido:WaitForChild("Armas"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))
local Movimiento = require(Compartido:WaitForChild("Movimiento"))
local Zonas = require(Compartido:WaitForChild("Zonas"))

local Combate = {}

local F -- Flotilla, set by iniciar
local avisar = function(...) end

local sin, cos, abs, sqrt, min, max, rad, atan2 = math.sin, math.cos, math.abs, math.sqrt, math.min, math.max, math.rad, math.atan2
local PI = math.pi

function Combate.iniciar(flotilla, todos)
	F = flotilla
	avisar = todos or avisar
end

local function ahora()
	return workspace:GetServerTimeNow()
end

-- Signed turn (-π…π) that u needs to face (x, z).
local function angulo(u, x, z)
	local dx, dz = x - u.x, z - u.z
	if dx * dx + dz * dz < 1e-9 then
		return 0
	end
	return Movimiento.envolver(atan2(-dx, -dz) - u.giro)
end
Combate.angulo = angulo

local function distancia(a, b)
	local dx, dz = a.x - b.x, a.z - b.z
	return sqrt(dx * dx + dz * dz)
end

-- Every living vehicle of the other sides that is not a ship, plus every virus.
function Combate.candidatos(u)
	local lista = {}
	for b = 1, 3 do
		if b ~= u.bando then
			for _, r in F.unidades[b] do
				if r.viva and r.tipo ~= "caza" then
					table.insert(lista, r)
				end
			end
		end
	end
	for _, v in F.virus do
		if v.viva ~= false and (v.vida or 0) > 0 then
			table.insert(lista, v)
		end
	end
	return lista
end

-- Candidates within reach and opening (degrees each side), easiest first. A candidate closer
-- than 16 also counts up to 1.8 times the opening.
function Combate.blancos(u, alcance, abierto)
	local lista = {}
	local limite = rad(abierto)
	for _, r in Combate.candidatos(u) do
		local d = distancia(u, r)
		if d <= alcance then
			local a = abs(angulo(u, r.x, r.z))
			if a <= limite or (d < 16 and a <= limite * 1.8) then
				table.insert(lista, { r = r, d = d, orden = d * (1 + a) })
			end
		end
	end
	table.sort(lista, function(p, q)
		return p.orden < q.orden
	end)
	local salida = {}
	for i, p in lista do
		salida[i] = p.r
	end
	return salida
end

-- Cover circles along a segment: the maze walls near points of it in stage 1, the rocks in stage 2.
function Combate.coberturas(x1, z1, x2, z2)
	if F.modo ~= "tanques" then
		return Movimiento.rocas
	elseif not F.pilares() then
		return {}
	end
	local visto, lista = {}, {}
	local largo = sqrt((x2 - x1) ^ 2 + (z2 - z1) ^ 2)
	local n = max(1, math.ceil(largo / 20))
	for i = 0, n do
		local t = i / n
		for _, c in Laberinto.cercanos(x1 + (x2 - x1) * t, z1 + (z2 - z1) * t) do
			if not visto[c] then
				visto[c] = true
				table.insert(lista, c)
			end
		end
	end
	return lista
end

-- Distance along the segment to the first cover circle it crosses (where it passes the
-- circle's centre), or nil; with `corto`, the drawn end 0.7 × radius before that.
local function corte(x1, z1, x2, z2, corto)
	local dx, dz = x2 - x1, z2 - z1
	local largo2 = dx * dx + dz * dz
	local primero = nil
	for _, c in Combate.coberturas(x1, z1, x2, z2) do
		local t = 0
		if largo2 > 0 then
			t = math.clamp(((c.x - x1) * dx + (c.z - z1) * dz) / largo2, 0, 1)
		end
		local px, pz = x1 + dx * t, z1 + dz * t
		if (px - c.x) ^ 2 + (pz - c.z) ^ 2 < c.radio * c.radio then
			local d = sqrt(largo2) * t
			if corto then
				d = max(0, d - 0.7 * c.radio)
			end
			if primero == nil or d < primero then
				primero = d
			end
		end
	end
	return primero
end

-- A line between two vehicles is blocked by cover unless one of them flies.
function Combate.tapado(a, b)
	if F.vuela(a) or F.vuela(b) then
		return false
	end
	return corte(a.x, a.z, b.x, b.z) ~= nil
end

local function punto3(v, alto)
	return Vector3.new(v.x, alto or F.altura(v), v.z)
end

-- The rival giant robot when the attack reaches it in the final fight: within `alcance` and
-- 60° of the nose (any direction with `todo`).
local function robotAlAlcance(u, alcance, todo)
	if F.modo ~= "robots" then
		return nil
	end
	local r = F.robotRival(u)
	if r == nil then
		return nil
	end
	local d = distancia(u, r)
	if d > alcance then
		return nil
	end
	if not todo and abs(angulo(u, r.x, r.z)) > rad(60) then
		return nil
	end
	return r
end

-- Fires one weapon mode. `fuerza` = { dano, alcance } factors; `especial` and `super` only
-- travel in the event. Returns the mode's reload (nil for specials, whose reload is fixed).
function Combate.disparar(u, modo, fuerza, especial, super)
	local alcance = modo.alcance * fuerza.alcance
	local dano = modo.dano * fuerza.dano
	local abierto = if modo.forma == "area" then 180 else modo.abierto
	local golpe = modo
	local desde = punto3(u, if u.tipo == "zord" then 18 else 8)
	local puntos = {}
	local escala = 1
	local robot = F.robotRival(u)
	if robot then
		escala = robot.escala or 1
	end

	if modo.forma == "misil" then
		local lista = Combate.blancos(u, alcance, abierto)
		local n = modo.cuantos or 1
		local fx, fz = -sin(u.giro), -cos(u.giro)
		local r = nil
		if #lista == 0 then
			r = robotAlAlcance(u, alcance, false)
		end
		for i = 1, n do
			local blanco, alto
			if #lista > 0 then
				blanco = lista[(i - 1) % #lista + 1]
				alto = F.altura(blanco)
			elseif r then
				blanco, alto = r, 12
			end
			local abre = if n > 1 then (i - (n + 1) / 2) * 0.35 else 0
			F.lanzar({
				bando = u.bando,
				p = Vector3.new(u.x + fx * 6, desde.Y + 2, u.z + fz * 6),
				rumbo = u.giro + abre,
				sube = if n > 1 then 0.15 else 0,
				blanco = blanco,
				alto = alto,
				dano = dano,
				velocidad = modo.velocidad or 95,
				gira = 2.6,
				de = u,
				aRobot = F.fuerzaRobot(u, especial, n),
				golpe = golpe,
			})
		end
	else
		local pegados = {}
		local lista = Combate.blancos(u, alcance, abierto)
		if modo.forma == "rayo" then
			local primero = lista[1]
			local gx, gz
			if primero then
				gx, gz = primero.x - u.x, primero.z - u.z
				local l = sqrt(gx * gx + gz * gz)
				gx, gz = gx / max(l, 1e-6), gz / max(l, 1e-6)
			else
				gx, gz = -sin(u.giro), -cos(u.giro)
			end
			if modo.pasa then
				for _, r in Combate.blancos(u, alcance, 85) do
					-- Distance from the line of fire.
					local px, pz = r.x - u.x, r.z - u.z
					local lado = abs(px * gz - pz * gx)
					if lado <= 12 and px * gx + pz * gz > 0 and not Combate.tapado(u, r) then
						table.insert(pegados, r)
					end
				end
				table.insert(puntos, Vector3.new(u.x + gx * alcance, desde.Y, u.z + gz * alcance))
			else
				local fin = alcance
				if primero and not Combate.tapado(u, primero) then
					table.insert(pegados, primero)
					fin = distancia(u, primero)
				elseif not F.vuela(u) then
					local c = corte(u.x, u.z, u.x + gx * alcance, u.z + gz * alcance, true)
					if c then
						fin = c
					end
				end
				table.insert(puntos, Vector3.new(u.x + gx * fin, desde.Y, u.z + gz * fin))
			end
		elseif modo.forma == "arco" then
			local actual = lista[1]
			local ya = {}
			while actual and #pegados < (modo.cuantos or 1) do
				table.insert(pegados, actual)
				ya[actual] = true
				table.insert(puntos, punto3(actual))
				local siguiente, dMejor = nil, 45 * fuerza.alcance
				for _, r in Combate.candidatos(u) do
					if not ya[r] and distancia(u, r) <= 1.5 * alcance then
						local d = distancia(actual, r)
						if d <= dMejor then
							siguiente, dMejor = r, d
						end
					end
				end
				actual = siguiente
			end
		else -- cono, area
			pegados = lista
		end
		for _, r in pegados do
			F.danar(r, u, dano, golpe)
		end
		local rr = robotAlAlcance(u, alcance + 16 * escala, modo.forma == "area")
		if rr then
			F.pegarRobot(u, F.fuerzaRobot(u, especial, 1))
			if modo.forma == "rayo" or modo.forma == "arco" then
				table.insert(puntos, Vector3.new(rr.x, 40 * escala, rr.z))
			end
		end
	end
	avisar("arma", u.cfg.Name, Armas.PorId[u.arma].numero, especial == true, super == true, alcance, puntos)
	return modo.recarga
end

-- A tank's normal attack.
function Combate.arma(u)
	local a = Armas.PorId[u.arma]
	return Combate.disparar(u, a.ataque, { dano = 1, alcance = 1 }, false, false)
end

-- The weapon's special; a zord's reaches farther and hits harder, doubled on full rage.
function Combate.especial(u)
	local a = Armas.PorId[u.arma]
	local fuerza = { dano = 1, alcance = 1 }
	local super = false
	if u.tipo == "zord" then
		fuerza = { dano = Armas.Zord.dano, alcance = Armas.Zord.alcance }
		if (u.furia or 0) >= 100 then
			fuerza.dano *= 2
			fuerza.alcance *= 1.25
			F.ponerFuria(u, 0)
			super = true
		end
	end
	Combate.disparar(u, a.especial, fuerza, true, super)
	return Armas.RecargaEspecial[u.tipo] or Armas.RecargaEspecial.tanque
end

local CUERPO = { cuerpo = true, empuja = 3 }

-- Claw of a ground zord: a chain of three, the third sweeping all around.
function Combate.zarpazo(u, fuerza)
	local Z = Config.Zord
	local t = ahora()
	if u.ultimoGolpe ~= nil and t - u.ultimoGolpe <= Z.Combo then
		u.combo = u.combo % 3 + 1
	else
		u.combo = 1
	end
	u.ultimoGolpe = t
	u.cfg:SetAttribute("Combo", u.combo)
	local remate = u.combo == 3
	local alcance = if remate then Z.Alcance * Z.Remate.alcance else Z.Alcance
	local dano = Z.Dano * fuerza * (if remate then Z.Remate.dano else 1)
	local golpe = if remate then { cuerpo = true, empuja = Z.Remate.empuja } else CUERPO
	local lista = Combate.blancos(u, alcance, if remate then 180 else 55)
	for _, r in lista do
		F.danar(r, u, dano, golpe)
		avisar("chispas", punto3(r))
	end
	local rr = robotAlAlcance(u, alcance + 8 * ((F.robotRival(u) or {}).escala or 1), false)
	if rr then
		F.pegarRobot(u, if remate then 1.2 else 0.5)
	end
	return if remate then Z.Remate.recarga else Z.Recarga
end

-- Class shot of flying and support zords.
function Combate.tiro(u, fuerza, ataque)
	local lista = Combate.blancos(u, ataque.alcance, ataque.abierto)
	local fin, pego = nil, lista[1] ~= nil
	local golpe = { lento = ataque.lento }
	if lista[1] then
		F.danar(lista[1], u, ataque.dano * fuerza, golpe)
		fin = punto3(lista[1])
	else
		local robot = F.robotRival(u)
		local rr = robotAlAlcance(u, ataque.alcance + 16 * (robot and robot.escala or 1), false)
		if rr then
			F.pegarRobot(u, ataque.robot)
			fin = Vector3.new(rr.x, 40 * (rr.escala or 1), rr.z)
			pego = true
		end
	end
	if fin == nil then
		fin = Vector3.new(u.x - sin(u.giro) * ataque.alcance, F.altura(u), u.z - cos(u.giro) * ataque.alcance)
	end
	avisar("tiro", u.cfg.Name, fin, 1.6, pego)
	return ataque.recarga
end

local function todosCerca(u, alcance, rivales)
	local lista = {}
	for b = 1, 3 do
		if (b ~= u.bando) == rivales then
			for _, r in F.unidades[b] do
				if r.viva and r.tipo ~= "caza" and distancia(u, r) <= alcance then
					table.insert(lista, r)
				end
			end
		end
	end
	return lista
end

-- Gust of a flying zord on the ground.
function Combate.rafaga(u, fuerza)
	local R = Config.Clases.aereo.Rafaga
	for _, r in todosCerca(u, R.alcance, true) do
		F.danar(r, u, R.dano * fuerza, { suelo = true, empuja = R.empuja })
	end
	avisar("rafaga", punto3(u), R.alcance)
	return R.recarga
end

-- Repair pulse of a support zord.
function Combate.pulso(u)
	local P = Config.Clases.apoyo.Pulso
	local curado = 0
	for _, r in todosCerca(u, P.alcance, false) do
		if r == u then
			F.curar(r, P.cura * P.propio)
		else
			curado += F.curar(r, P.cura)
		end
	end
	if curado > 0 and u.bando <= 2 then
		F.sumar(u.bando, curado * P.puntos)
	end
	avisar("reparado", punto3(u), P.alcance)
	return P.recarga
end

-- Dome of a support zord.
function Combate.cupula(u)
	local C = Config.Clases.apoyo.Cupula
	for _, r in todosCerca(u, C.alcance, false) do
		F.cubrir(r, C.dura)
	end
	avisar("cupula", punto3(u), C.alcance, u.bando)
	return C.recarga
end

-- Landing of a jump or dive: everyone around takes the blow.
function Combate.caer(u, fuerza, datos)
	for _, r in todosCerca(u, datos.alcance, true) do
		F.danar(r, u, datos.dano * fuerza, { suelo = true, aturde = datos.aturde, empuja = 12 })
	end
	if robotAlAlcance(u, datos.alcance, true) then
		F.pegarRobot(u, 1.5)
	end
	avisar("pisoton", Vector3.new(u.x, 0, u.z), datos.alcance, u.bando)
end

-- A ship's aim: toward the aimed point when it lies within Desvio of the nose, else the nose.
local function mira(u, punto)
	local desde = Vector3.new(u.x, u.y, u.z)
	local nariz = Vector3.new(-sin(u.giro) * cos(u.sube), sin(u.sube), -cos(u.giro) * cos(u.sube))
	if punto ~= nil then
		local hacia = punto - desde
		local l = vector.magnitude(hacia)
		if l > 1e-3 and vector.dot(hacia / l, nariz) >= cos(rad(Config.Caza.Desvio)) then
			return desde, hacia / l
		end
	end
	return desde, nariz
end

-- The ray passes within `radio` of a core: the centre of one of the zone's capsules.
local function porNucleo(robot, zona, desde, dir, radio)
	if zona == nil or not zona.parte then
		return false
	end
	local s = robot.escala or 1
	for forma = 1, #zona.capsulas do
		local centro = Zonas.centro(F.lugarRobot(robot), s, zona, forma)
		local t = vector.dot(centro - desde, dir)
		if t > 0 and vector.magnitude(centro - (desde + dir * t)) <= radio * s then
			return true
		end
	end
	return false
end

-- Ship cannons: along the sight when within Desvio of the nose, else along the nose.
function Combate.canones(u, punto)
	local C = Config.Caza
	local desde, dir = mira(u, punto)
	local robot = F.robotRival(u)
	local zona, golpeP, dZona
	if robot then
		zona, golpeP, dZona = Zonas.rayo(F.lugarRobot(robot), robot.escala or 1, desde, dir, C.Alcance)
	end
	local limite = dZona or C.Alcance
	-- A rival vehicle in front of that hit, near the ray, is hit instead.
	local mejor, tMejor = nil, limite
	for b = 1, 3 do
		if b ~= u.bando then
			for _, r in F.unidades[b] do
				if r.viva then
					local p = Vector3.new(r.x, F.altura(r), r.z) - desde
					local t = vector.dot(p, dir)
					if t > 0 and t < tMejor then
						local lado = vector.magnitude(p - dir * t)
						if lado <= (if r.tipo == "zord" then 14 else 9) then
							mejor, tMejor = r, t
						end
					end
				end
			end
		end
	end
	local fin
	if mejor then
		F.danar(mejor, u, C.Dano, {})
		fin = desde + dir * tMejor
	elseif zona then
		if porNucleo(robot, zona, desde, dir, Config.PuntoDebil.radio) then
			F.pegarZona(u, zona, C.Robot, 1, Config.PuntoDebil)
			avisar("nucleo", golpeP, robot.numero)
		else
			F.pegarZona(u, zona, C.Robot, 1)
		end
		fin = golpeP
	else
		fin = desde + dir * C.Alcance
	end
	avisar("tiro", u.cfg.Name, fin, 0.9, mejor ~= nil or zona ~= nil)
	return C.Recarga
end

-- A dropped barrel: a big missile without turning.
function Combate.barril(u, punto)
	local desde, dir = mira(u, punto)
	F.lanzar({
		bando = u.bando,
		p = desde,
		dir = dir,
		dano = 40,
		velocidad = Config.Caza.Barril.velocidad,
		gira = 0,
		de = u,
		barril = true,
	})
	return 0.4
end

return Combate
