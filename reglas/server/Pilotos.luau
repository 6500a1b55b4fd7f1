-- Bots ("pilotos automáticos"): they play every ship and every robot role nobody attends.
-- Their actions go through the same handling as a person's, with the same checks.
-- The tank and zord brain (`unidad`) comes with the vehicles.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zonas = require(Compartido:WaitForChild("Zonas"))
local Mando = require(script.Parent:WaitForChild("Mando"))

local Pilotos = {}

Pilotos.nivel = Config.Bots.Nivel

local azar = Random.new()

local function reflejos()
	local n = Config.Bots.Niveles[Pilotos.nivel] or Config.Bots.Niveles[Config.Bots.Nivel]
	return n.reflejos
end

-- Next bot level, 1 → 2 → 3 → 1.
function Pilotos.siguienteNivel()
	Pilotos.nivel = Pilotos.nivel % #Config.Bots.Niveles + 1
	return Pilotos.nivel
end

local function lugarRobot(r)
	return CFrame.new(r.x, 0, r.z) * CFrame.Angles(0, r.giro, 0)
end

local function escala(r)
	return r.escala or 1
end

-- A barrel's ground position: the record's x and z, or its public object's "Lugar".
local function posBarril(b)
	if type(b.x) == "number" and type(b.z) == "number" then
		return Vector3.new(b.x, 0, b.z)
	end
	local obj = b.cfg or b.obj or b
	return obj.GetAttribute and obj:GetAttribute("Lugar") or nil
end

local function dentro(lista, x)
	for _, v in lista do
		if v == x then
			return true
		end
	end
	return false
end

-- Ship bot in the final fight. Returns an action name and, for shots and barrel drops, an aim point.
function Pilotos.nave(u, robot, rivales, barriles, ahora, dt, propio)
	local m = u.piloto
	if m == nil then
		m = { espera = 0, cambia = 0 }
		u.piloto = m
	end
	m.espera -= dt
	if m.espera > 0 then
		return nil
	end
	m.espera = 0.2
	local ref = reflejos()
	barriles = barriles or {}
	local s = escala(robot)
	local lugar = lugarRobot(robot)
	local yo = Vector3.new(u.x, u.y or 0, u.z)

	-- 1. Plan.
	local perdioBarril = m.barril ~= nil and (not dentro(barriles, m.barril) or u.carga)
	local presaMuerta = m.presa ~= nil and not m.presa.viva
	if ahora >= m.cambia or presaMuerta or perdioBarril then
		m.cambia = ahora + 4 + azar:NextNumber() * 3
		m.zona = Zonas.Lista[azar:NextInteger(1, #Zonas.Lista)]
		m.forma = azar:NextInteger(1, 2)
		m.presa, m.barril, m.punto = nil, nil, nil
		local liderRival = nil
		local naves = {}
		for _, v in rivales do
			if v.viva then
				if v.lider and v.tipo == "caza" then
					liderRival = v
				end
				if v.tipo == "caza" then
					table.insert(naves, v)
				end
			end
		end
		if u.lider and liderRival and azar:NextNumber() < 0.7 then
			m.presa = liderRival
		elseif not u.carga and #barriles > 0 and azar:NextNumber() < 0.3 then
			m.barril = barriles[azar:NextInteger(1, #barriles)]
		elseif #naves > 0 and azar:NextNumber() < 0.6 then
			m.presa = naves[azar:NextInteger(1, #naves)]
		end
	end

	-- 2. Destination.
	local destino
	local barril = m.barril and posBarril(m.barril)
	if m.punto then
		destino = m.punto
	elseif barril then
		destino = Vector3.new(barril.X, 16, barril.Z)
	elseif m.presa then
		local p = m.presa
		destino = Vector3.new(p.x, p.tipo == "caza" and (p.y or 10) or 10, p.z)
	else
		destino = Zonas.centro(lugar, s, m.zona, m.forma)
	end
	local pasada = m.punto == nil and barril == nil and m.presa == nil
	if m.punto then
		if vector.magnitude(destino - yo) < 30 then
			m.cambia = ahora
		end
	elseif barril == nil and vector.magnitude(destino - yo) < 48 then
		local a = azar:NextNumber() * math.pi * 2
		m.punto = Vector3.new(robot.x + math.cos(a) * 120, 35 + azar:NextNumber() * 95, robot.z + math.sin(a) * 120)
		m.cambia = ahora + 3
	end

	-- 4. The leader's ship goes home to repair its robot.
	local accion = nil
	if propio and (u.listoApoyo or 0) <= ahora then
		local averiada = false
		for _, nivel in propio.partes or {} do
			if nivel < 70 then
				averiada = true
			end
		end
		if averiada or propio.vida < propio.vidaMax * 0.85 then
			local casa = Vector3.new(propio.x, 0, propio.z)
			local plano = Vector3.new(u.x, 0, u.z)
			if vector.magnitude(casa - plano) <= Config.Lider.Nave.alcance * 0.9 then
				accion = "apoyo"
			else
				destino = Vector3.new(propio.x, 90 * escala(propio), propio.z)
			end
		end
	end

	-- 3. Aim the sight at the destination, full throttle, with a sway.
	local d = destino - yo
	local plano = math.sqrt(d.X * d.X + d.Z * d.Z)
	u.miraGiro = math.atan2(-d.X, -d.Z)
	u.miraSube = math.clamp(math.atan2(d.Y, math.max(plano, 1e-3)), -Config.Caza.Inclina, Config.Caza.Inclina)
	u.avance = 1
	u.lado = math.sin(ahora * 1.3 + (u.rol or 0)) * 0.5
	if accion then
		return accion
	end

	-- 5. Actions.
	if (u.vida or 0) < 45 and azar:NextNumber() < 0.15 * ref then
		return "guardia"
	end
	local distancia = vector.magnitude(d)
	local buscando = m.punto ~= nil or barril ~= nil
	if not buscando and distancia > 1e-3 then
		local giro, sube = u.giro or 0, u.sube or 0
		local frente = Vector3.new(-math.sin(giro) * math.cos(sube), math.sin(sube), -math.cos(giro) * math.cos(sube))
		if frente:Dot(d / distancia) > 0.93 and distancia <= Config.Caza.Alcance * 0.75 then
			local error = (m.presa and 10 or 14) / ref / 2
			local function ruido()
				return (azar:NextNumber() * 2 - 1) * error
			end
			local x, y, z = destino.X + ruido(), destino.Y + ruido(), destino.Z + ruido()
			if u.carga and pasada and distancia <= 110 then
				return "salto", x, y, z
			end
			if azar:NextNumber() < 0.6 * ref then
				return "ataque", x, y, z
			end
		end
	end
	if (m.punto ~= nil or distancia > 120) and azar:NextNumber() < 0.12 then
		return "impulso"
	end
	if azar:NextNumber() < 0.015 * ref then
		return "especial"
	end
	return nil
end

-- The robot roles nobody plays. solo(rol) says whether a role is automatic now; pedir(nombre, rol)
-- uses an ability, loot or the decoupling.
function Pilotos.robot(robot, rival, solo, pedir, ahora, dt)
	robot.espera = (robot.espera or 0) - dt
	if robot.espera > 0 then
		return
	end
	robot.espera = 0.2
	local ref = reflejos()
	local function suerte()
		return azar:NextNumber() / ref
	end
	local function hacer(nombre, a, b)
		local accion = Mando.Acciones[nombre]
		if accion then
			accion.hacer(robot, a, b)
		end
	end
	local s = escala(robot)
	local d = Mando.distancia(robot, rival) / s
	local zelan = robot.zelan

	for _, r in Config.Roles do
		local rol = r.id
		if solo(rol) then
			if rol == "Piloto" then
				local quiere = Config.Robot.Alcance * zelan.distancia
				local avance = 0
				if d > quiere then
					avance = 0.8
				elseif d < quiere * 0.75 then
					avance = -0.6
				end
				hacer("mover", avance, math.sin(ahora * 0.5) * 0.6)
			elseif rol == "Combate" then
				local lado = azar:NextNumber() < 0.5 and "I" or "D"
				local ataque = zelan[lado]
				local tecnica = zelan.tecnica
				if d <= Config.Robot.Alcance * ataque.alcance and suerte() < 0.24 then
					hacer(lado == "I" and "golpeI" or "golpeD")
				elseif d <= tecnica.alcance * 0.85 and (robot.listaTecnica or 0) <= ahora and suerte() < 0.03 then
					hacer("tecnica")
				end
			elseif rol == "Misiles" then
				if suerte() < 0.03 then
					hacer("misiles")
				end
			elseif rol == "Escudos" then
				local activo = robot.modelo:GetAttribute("Escudo") == true
				if not activo and robot.bateria > 70 and suerte() < 0.03 then
					hacer("escudo")
				elseif activo and suerte() < 0.08 then
					hacer("escudo")
				end
			elseif rol == "Reparacion" then
				if suerte() < 0.1 then
					hacer("reparar")
				end
			elseif rol == "Sensores" then
				if Mando.con(robot, "interferido") and suerte() < 0.08 then
					hacer("escaneo")
				end
			end
			if (robot.carga and robot.carga[rol] or 0) >= 100 and suerte() < 0.025 then
				pedir("habilidad", rol)
			end
			if suerte() < 0.06 then
				pedir("agarrar", rol)
			end
			if rol == "Capitan" and suerte() < 0.04 then
				pedir("desacoplar", rol)
			end
		end
	end
end

return Pilotos
